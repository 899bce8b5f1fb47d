#!/usr/bin/env bash
# The list shaped in the real window: another player's .m3u opened from the command line, an
# entry taken out with Delete, one dragged to the top, the red cross asking before the changed
# list goes and its "Да" writing it; loop and shuffle through a real MPRIS client.
. "$(dirname "$0")/common.sh"

mkdir -p "$work/music" "$work/lists"
tone "$work/music/a.wav" 20 440
tone "$work/music/b.wav" 20 660
tone "$work/music/c.wav" 20 880
printf '#EXTM3U\n#EXTINF:20,Тон ля\n../music/a.wav\n#EXTINF:20,Тон ми\n../music/b.wav\n../music/c.wav\n' \
    > "$work/lists/mix.m3u"
near() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN {exit !(v >= lo && v <= hi)}'; }

launch_args=("$work/lists/mix.m3u")
start_player
gdbus monitor --session -d org.mpris.MediaPlayer2.tarvina > "$work/signals.log" 2>&1 &
monitor_pid=$!
trap 'kill $monitor_pid 2>/dev/null || true; cleanup' EXIT

check "the list's first entry plays" await_sound 10
read -r _ freq <<<"$(listen 0.8)"
check "it is a.wav, found from the list's folder ($freq Hz)" near "$freq" 400 480
check "its title is the list's" until_says "Тон ля" pc metadata xesam:title

# Loop and shuffle: read, set, and told to the desktop as they change.
check "LoopStatus is the deck's wrap" until_says Playlist pc loop
check "Shuffle is off" until_says Off pc shuffle
pc loop None
check "LoopStatus None" until_says None pc loop
check "the change is signalled" until_says 1 grep -c "'LoopStatus': <'None'>" "$work/signals.log"
pc shuffle On
check "Shuffle on" until_says On pc shuffle
check "shuffle is signalled" until_says 1 grep -c "'Shuffle': <true>" "$work/signals.log"
pc loop Playlist
pc shuffle Off
check "back at the defaults" until_says "Playlist Off" bash -c 'echo "$(playerctl -p tarvina loop) $(playerctl -p tarvina shuffle)"'

# The compartment open, the second entry clicked and taken out with Delete.
press_key 0
sleep 0.6
list_x=230 row0_y=251 row_h=13  # the first entry's middle and the height of an entry
shot playlist_open
click $list_x $((row0_y + row_h))
sleep 0.2
xdotool key Delete
sleep 0.3
shot playlist_removed

# The (now) second entry, c, dragged above the first.
# Slowly, as a hand does: the drag begins once the mouse has gone far enough with the button
# down, and its drop only counts once the drag has taken the pointer.
xdotool mousemove $((win_x + list_x)) $((win_y + row0_y + row_h)) mousedown 1
sleep 0.2
for dy in 10 7 4 1 -2; do
    xdotool mousemove $((win_x + list_x + 3)) $((win_y + row0_y + dy))
    sleep 0.1
done
sleep 0.5
for dy in -4 -5 -5; do
    xdotool mousemove $((win_x + list_x)) $((win_y + row0_y + dy))
    sleep 0.2
done
xdotool mouseup 1
sleep 0.4
shot playlist_moved

# The red cross asks; Return is its "Да", which saves the list beside the program.
click 484 14
for _ in $(seq 50); do
    box=$(xdotool search --onlyvisible --pid "$player_pid" --name "Тарвина-412" 2>/dev/null | grep -v "^$win\$" | head -1) && [ -n "$box" ] && break
    sleep 0.1
done
check "the red cross asks about the changed list" test -n "${box:-}"
shot playlist_question
check "the deck is still open while it asks" kill -0 "$player_pid"
xdotool key Return  # the box has the focus
for _ in $(seq 50); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
check "after the answer the deck closes" bash -c "! kill -0 $player_pid 2>/dev/null"
player_pid=
printf '%s\r\n' "$work/music/c.wav" "$work/music/a.wav" > "$work/expected"
check "the saved list has b taken out and c moved to the top" cmp -s "$work/expected" "$work/PlList.dubrel"
[ -f "$work/PlList.dubrel" ] && sed 's/^/  saved: /' "$work/PlList.dubrel" | tr -d '\r'

# The saved list is what the next start shows: closing it unchanged asks nothing.
launch_args=()
start_player
click 484 14
for _ in $(seq 30); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
check "an unchanged list closes without a question" bash -c "! kill -0 $player_pid 2>/dev/null"
player_pid=
exit $failed
