#!/usr/bin/env bash
# With a window manager: a message box opened from a key's press takes the mouse's clicks, and the
# deck takes them again once it is closed; a double-click on a key is one press.
. "$(dirname "$0")/common.sh"

start_wm
tone "$work/a.wav" 30 440
printf '%s\r\n' "$work/a.wav" > "$work/PlList.dubrel"
mkdir "$work/nobin"
player_path=$work/nobin   # no sound recorder to be found: the record key says so in a box
start_player

record_x=279
box_shown() { xdotool search --onlyvisible --name "^Запись" 2>/dev/null | head -1; }
box_open() { [ -n "$(box_shown)" ]; }
box_closed() { [ -z "$(box_shown)" ]; }
# The box's OK button, from its lower right corner (the button box is laid out from there).
click_ok() {
    local box ax ay bw bh
    box=$(box_shown)
    eval "$(xwininfo -id "$box" | awk '/Absolute upper-left X/ {print "ax=" $4}
        /Absolute upper-left Y/ {print "ay=" $4} /Width:/ {print "bw=" $2} /Height:/ {print "bh=" $2}')"
    xdotool mousemove $((ax + bw - 50)) $((ay + bh - 24)) click 1
}

for round in first second; do
    click $record_x $key_y
    check "the record key's press shows the box ($round time)" within 5 box_open
    box_open || break
    shot "record-box-$round"
    click_ok
    check "a click on OK closes the box ($round time)" within 3 box_closed
    box_closed || { xdotool key --window "$(box_shown)" Escape; within 3 box_closed; break; }
done

press_key 0
sleep 0.6
dblclick 248 252          # the entry: a double-click still plays it
await_sound 4 || echo "no sound 4 s after the double-click"
read -r lvl _ < <(sleep 0.2; listen 0.6)
echo "playing: ${lvl} dB"
check "the entry's double-click plays it" awk -v l="$lvl" 'BEGIN{exit !(l > -45)}'

dblclick "${key_x[5]}" $key_y
read -r lvlp _ < <(sleep 0.4; listen 0.8)
echo "after a double-click on pause: ${lvlp} dB"
check "a double-click on the pause key pauses once and stays paused" \
    awk -v l="$lvlp" 'BEGIN{exit !(l < -80)}'
shot keys-paused
sleep 0.6                 # past the double-click time: the next click is a press of its own
press_key 5
read -r lvlr _ < <(sleep 0.4; listen 0.6)
echo "pause pressed again: ${lvlr} dB"
check "the next click on pause resumes" awk -v l="$lvlr" 'BEGIN{exit !(l > -45)}'
exit $failed
