#!/usr/bin/env bash
# The deck played like a person would: open the compartment, double-click an entry, hear it,
# stop, fast forward, and let the playlist run on to the next file.
. "$(dirname "$0")/common.sh"

tone "$work/a.wav" 3 440
tone "$work/b.wav" 20 880
printf '%s\r\n%s\r\n' "$work/a.wav" "$work/b.wav" > "$work/PlList.dubrel"

start_player
shot deck-start
press_key 0
sleep 0.6
shot deck-open
dblclick 248 252          # the first entry in the compartment
await_sound 4 || echo "no sound 4 s after the double-click"
read -r lvl freq < <(sleep 0.2; listen 0.8)
echo "playing a.wav: ${lvl} dB, ${freq} Hz"
check "first entry plays at the volume wheel's 25 (-25 dB of a -9 dB tone)" \
    awk -v l="$lvl" 'BEGIN{exit !(l > -40 && l < -28)}'
check "first entry sounds at 440 Hz" awk -v f="$freq" 'BEGIN{exit !(f > 400 && f < 480)}'
shot deck-playing

# a.wav ends; b.wav starts by itself (looked for during 6 s, then heard for a second).
for _ in $(seq 12); do
    read -r _ f < <(listen 0.5)
    awk -v f="$f" 'BEGIN{exit !(f > 820 && f < 940)}' && break
done
read -r lvl2 freq2 < <(listen 1.0)
echo "after the end: ${lvl2} dB, ${freq2} Hz"
check "the next file starts by itself" awk -v f="$freq2" 'BEGIN{exit !(f > 820 && f < 940)}'

click 352 463             # the middle of the deck's position bar: seek to half of b.wav
bar_at() { convert "$shots/deck-seek.png" -format "%[fx:p{$((win_x + $1)),$((win_y + 463))}.b*255]" info: | cut -d. -f1; }
bar_shows_seek() {
    shot deck-seek
    left=$(bar_at 330) right=$(bar_at 400)
    [ "$left" -gt 120 ] && [ "$right" -lt 60 ]
}
check "the bar shows the place sought" within 3 bar_shows_seek
echo "bar blue at 42 %: $left, at 66 %: $right"

press_key 4               # fast forward: 20 dB down
read -r lvlff _ < <(sleep 0.4; listen 0.8)
echo "fast forward: ${lvlff} dB"
check "fast forward is 20 dB quieter" \
    awk -v a="$lvl2" -v b="$lvlff" 'BEGIN{d=a-b; exit !(d > 17 && d < 23)}'

press_key 2               # stop
sleep 0.4
read -r lvls _ < <(listen 0.8)
echo "stopped: ${lvls} dB"
check "stop gives silence" awk -v l="$lvls" 'BEGIN{exit !(l < -80)}'
shot deck-stopped

click 484 14              # the exit button
for _ in $(seq 30); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
check "the exit button ends the program" bash -c "! kill -0 $player_pid 2>/dev/null"
player_pid=
exit $failed
