#!/usr/bin/env bash
# The deck's own display, seen on the screen: the cassette's label names the second entry after
# the first has ended, the counter's drums move while playing and stand on pause, and the level
# needle stands up for a loud passage, lies at rest in a silent one and after stop.
. "$(dirname "$0")/common.sh"

tone "$work/first.wav" 2.5 440
# Loud for five seconds (play starts one second in), then silent.
sox -n -r 44100 -c 2 -b 16 "$work/second.wav" synth 5 sine 880 vol 0.5 pad 0 6
printf '%s\r\n%s\r\n' "$work/first.wav" "$work/second.wav" > "$work/PlList.dubrel"

"$build/deck_display_reference" "second.wav" "$work/label_second.png" > "$work/rects"
"$build/deck_display_reference" "first.wav" "$work/label_first.png" > /dev/null
read -r _ lx ly lw lh < <(grep '^label' "$work/rects")
read -r _ nx ny nw nh < <(grep '^needle' "$work/rects")
read -r _ cx cy cw ch < <(grep '^counter' "$work/rects")

# A part of the window, cut from a screenshot of the screen.
grab() {  # name x y w h
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "$4x$5+$((win_x + $2))+$((win_y + $3))" +repage "$work/$1.png"
}
# How many pixels of two pictures differ beyond a little noise.
differing() { compare -metric AE -fuzz 4% "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }
alike() { [ "$(differing "$1" "$2")" -le 3 ]; }
unlike() { [ "$(differing "$1" "$2")" -gt 3 ]; }
# Grabs the part again and again (up to $2 seconds) until the test holds.
await_part() {  # name seconds x y w h test reference
    local name=$1 secs=$2; shift 2
    local x=$1 y=$2 w=$3 h=$4 test=$5 ref=$6
    local until=$(($(date +%s%3N) + secs * 1000))
    while [ "$(date +%s%3N)" -lt "$until" ]; do
        grab "$name" "$x" "$y" "$w" "$h"
        "$test" "$work/$name.png" "$ref" && return 0
        sleep 0.1
    done
    return 1
}

start_player
grab needle_rest "$nx" "$ny" "$nw" "$nh"
press_key 0
sleep 0.6
dblclick 248 252          # the first entry
await_sound 4 || echo "no sound 4 s after the double-click"

# The first ends; the second starts by itself.
for _ in $(seq 16); do
    read -r _ f < <(listen 0.5)
    awk -v f="$f" 'BEGIN{exit !(f > 820 && f < 940)}' && break
done
check "the second entry plays after the first" awk -v f="$f" 'BEGIN{exit !(f > 820 && f < 940)}'
grab label "$lx" "$ly" "$lw" "$lh"
shot display-second
check "the label names the second entry" alike "$work/label.png" "$work/label_second.png"
check "and no longer the first" unlike "$work/label.png" "$work/label_first.png"

check "the needle stands up for the loud passage" \
    await_part needle_loud 3 "$nx" "$ny" "$nw" "$nh" unlike "$work/needle_rest.png"
grab counter1 "$cx" "$cy" "$cw" "$ch"
sleep 1.3
grab counter2 "$cx" "$cy" "$cw" "$ch"
check "the counter's drums move while playing" unlike "$work/counter1.png" "$work/counter2.png"

check "the needle falls to rest in the silent passage" \
    await_part needle_quiet 6 "$nx" "$ny" "$nw" "$nh" alike "$work/needle_rest.png"
check "loud and silent passages show different needles" \
    unlike "$work/needle_loud.png" "$work/needle_quiet.png"
shot display-quiet

press_key 5               # pause
sleep 0.5
grab counter3 "$cx" "$cy" "$cw" "$ch"
sleep 1.3
grab counter4 "$cx" "$cy" "$cw" "$ch"
check "the counter stands still on pause" alike "$work/counter3.png" "$work/counter4.png"

press_key 3               # play on: the passage is silent, so back to the start for sound
click 220 463             # the start of the position bar
check "the needle stands up again" \
    await_part needle_again 4 "$nx" "$ny" "$nw" "$nh" unlike "$work/needle_rest.png"
press_key 2               # stop
check "the needle rests after stop" \
    await_part needle_stopped 3 "$nx" "$ny" "$nw" "$nh" alike "$work/needle_rest.png"
shot display-stopped
# Kept beside the screenshots, for a look.
cp "$work"/needle_*.png "$work"/label*.png "$work"/counter*.png "$shots/"
exit $failed
