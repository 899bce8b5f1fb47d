#!/usr/bin/env bash
# The three wheels turned by dragging, heard on the output: volume up, speed down, balance right.
. "$(dirname "$0")/common.sh"

tone "$work/a.wav" 30 440
printf '%s\r\n' "$work/a.wav" > "$work/PlList.dubrel"
start_player
press_key 0
sleep 0.6
dblclick 248 252
await_sound 4 || echo "no sound 4 s after the double-click"
read -r l1 f1 < <(sleep 0.2; listen 0.8)
echo "before: $l1 dB, $f1 Hz"

drag() {  # x y dx dy steps: one pointer move per step
    xdotool mousemove $((win_x + $1)) $((win_y + $2)) mousedown 1
    for i in $(seq 1 "$5"); do
        xdotool mousemove $((win_x + $1 + i * $3)) $((win_y + $2 + i * $4))
        sleep 0.02
    done
    xdotool mouseup 1
}
drag 48 382 0 -2 15      # volume wheel 30 px up: 10 units, 10 dB louder
read -r l2 _ < <(sleep 0.4; listen 0.8)
echo "volume up: $l2 dB"
check "30 px up on the volume wheel is 10 dB louder" \
    awk -v a="$l1" -v b="$l2" 'BEGIN{d=b-a; exit !(d > 9 && d < 11)}'

drag 140 378 0 1 15      # speed wheel 15 px down: 5 units, half speed
read -r _ f3 < <(sleep 0.4; listen 0.8)
echo "speed down: $f3 Hz"
check "15 px down on the speed wheel halves the pitch" awk -v f="$f3" 'BEGIN{exit !(f > 205 && f < 235)}'

drag 80 429 2 0 15       # balance wheel 30 px right: right channel only
sleep 0.5
a=$(bytes_now); sleep 0.8; b=$(bytes_now)
segment "$a" "$b"
channel() { sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/seg.raw" -n remix "$1" stat 2>&1 | awk '/RMS     amp/ {print $3}'; }
left=$(channel 1) right=$(channel 2)
echo "balance right: left RMS $left, right RMS $right"
check "the balance wheel to the right leaves the left channel 50 dB down" \
    awk -v l="$left" -v r="$right" 'BEGIN{exit !(r > 0 && 20*log(l/r)/log(10) < -45)}'
shot wheels-turned
exit $failed
