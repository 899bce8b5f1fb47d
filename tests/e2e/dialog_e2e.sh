#!/usr/bin/env bash
# The open dialog, ended by typing a name and pressing Return: the completer's list that showed
# while typing must go with the dialog, or it stays over the deck and takes the next click.
. "$(dirname "$0")/common.sh"

tone "$work/song.wav" 5 440
start_player
press_key 0
sleep 0.5
click 359 217  # the open cassette holder
dialog=
for _ in $(seq 50); do
    dialog=$(xdotool search --all --onlyvisible --pid "$player_pid" --name "Ищем мультимедийные файлы" 2>/dev/null |
        head -1) && [ -n "$dialog" ] && break
    sleep 0.1
done
check "the dialog opens" test -n "$dialog"
# Until it has the keyboard: a key typed before would be lost (a slow build takes a while).
for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ] && break; sleep 0.1; done
sleep 0.5
# Typed slowly enough for the completer to offer the name.
xdotool type --delay 60 "$work/son"
sleep 0.8
shot dialog_typing
xdotool type --delay 60 "g.wav"
sleep 0.5
xdotool key Return
sleep 1
ours() { xdotool search --all --onlyvisible --pid "$player_pid" "" 2>/dev/null | sort -u; }

check "only the deck is left on the screen" test "$(ours | wc -l)" = 1
[ "$(ours | wc -l)" = 1 ] || for w in $(ours); do xdotool getwindowname "$w"; xdotool getwindowgeometry "$w"; done
deck_window=$(ours | head -1)
click 484 13  # the red cross, once
# The list has changed, so the cross asks first; its question showing is the click arriving.
for _ in $(seq 100); do [ "$(ours | wc -l)" = 2 ] && break; sleep 0.1; done
check "one click on the red cross reaches it: it asks about the changed list" test "$(ours | wc -l)" = 2
# The keys go to the question once it has the focus (a sanitizer build maps it before it takes it).
question=$(ours | grep -vx "$deck_window" | head -1)
[ -n "$question" ] && xdotool windowfocus --sync "$question" 2>/dev/null
for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$question" ] && break; sleep 0.1; done
xdotool key Tab space  # from "Да" to "Нет"
for _ in $(seq 100); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
check "and \"Нет\" closes the deck" bash -c "! kill -0 $player_pid 2>/dev/null"
check "without writing the playlist" test ! -e "$work/PlList.dubrel"
exit $failed
