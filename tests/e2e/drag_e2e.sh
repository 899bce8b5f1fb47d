#!/usr/bin/env bash
# Dragging the title-less deck under a window manager: with the right button as with the left,
# each drag moves the deck by the way the pointer went, and a click without motion moves nothing.
. "$(dirname "$0")/common.sh"

openbox > "$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 0.5
start_player
at() { eval "$(xdotool getwindowgeometry --shell "$win")"; echo "$X $Y"; }
drag() {  # button x y dx dy: from window coordinates, in five steps
    local b=$1 x=$2 y=$3 dx=$4 dy=$5 i
    read -r X Y <<<"$(at)"
    xdotool mousemove $((X + x)) $((Y + y)) mousedown "$b"
    for i in 1 2 3 4 5; do
        xdotool mousemove $((X + x + dx * i / 5)) $((Y + y + dy * i / 5))
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup "$b"
    sleep 0.4
}
moved_by() {  # before-x before-y dx dy: the deck went that way, give or take the first step
    read -r nx ny <<<"$(at)"
    echo "  (moved by $((nx - $1)),$((ny - $2)) for $3,$4)"
    local ex=$((nx - $1 - $3)) ey=$((ny - $2 - $4))
    [ "${ex#-}" -le 8 ] && [ "${ey#-}" -le 8 ]
}
read -r x0 y0 <<<"$(at)"
drag 3 100 100 60 30
check "a right drag moves the deck" moved_by "$x0" "$y0" 60 30
read -r x0 y0 <<<"$(at)"
drag 1 300 60 40 0
check "the next drag, from another point, moves it by its own way" moved_by "$x0" "$y0" 40 0
read -r x0 y0 <<<"$(at)"
drag 3 150 100 -40 20
drag 3 320 70 30 -10
check "two right drags in a row" moved_by "$x0" "$y0" -10 10
# A deck busy as the press comes (stopped here) handles it once the pointer has gone on: it
# still follows from the press.
read -r x0 y0 <<<"$(at)"
xdotool mousemove $((x0 + 100)) $((y0 + 100))
kill -STOP "$player_pid"
xdotool mousedown 3 mousemove $((x0 + 125)) $((y0 + 110)) mousemove $((x0 + 150)) $((y0 + 120))
kill -CONT "$player_pid"
sleep 0.3
xdotool mousemove $((x0 + 160)) $((y0 + 125))
sleep 0.2
xdotool mouseup 3
sleep 0.4
check "a drag the deck was too busy to see begin" moved_by "$x0" "$y0" 60 25
read -r x0 y0 <<<"$(at)"
xdotool mousemove $((x0 + 120)) $((y0 + 100)) click 1
sleep 0.4
xdotool mousemove $((x0 + 220)) $((y0 + 160))
sleep 0.5
check "a click without motion, then a move: the deck stays" moved_by "$x0" "$y0" 0 0
exit $failed
