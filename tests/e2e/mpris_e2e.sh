#!/usr/bin/env bash
# The deck seen from the desktop: a real MPRIS client (playerctl) on the test's session bus, the
# keyboard and the mouse wheel on the deck, and a second launch handing its file over.
. "$(dirname "$0")/common.sh"

tone "$work/a.wav" 20 440
tone "$work/b.wav" 20 880
tone "$work/c.wav" 20 660
near() {  # value low high
    awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN {exit !(v >= lo && v <= hi)}'
}

launch_args=("$work/a.wav" "$work/b.wav")
start_player
gdbus monitor --session -d org.mpris.MediaPlayer2.tarvina > "$work/signals.log" 2>&1 &
monitor_pid=$!
trap 'kill $monitor_pid 2>/dev/null || true; cleanup' EXIT

check "playerctl finds the deck playing" until_says Playing pc status
check "the title is the list's name" until_says a.wav pc metadata xesam:title
check "the length is the file's" test "$(pc metadata mpris:length)" = 20000000
check "the url is the file's" test "$(pc metadata xesam:url)" = "file://$work/a.wav"

pc pause
check "pause: Paused" until_says Paused pc status
a=$(bytes_now); sleep 0.5; b=$(bytes_now)
check "pause: the sound stops" test $((b - a)) -lt 20000
pc play
check "play: Playing" until_says Playing pc status
check "play: the sound goes on" await_sound 5

press_key 2  # the mouse's stop key: the desktop hears of it too
check "the stop key with the mouse is signalled" until_says 1 \
    grep -c "'PlaybackStatus': <'Stopped'>" "$work/signals.log"
pc play-pause
check "play-pause on a stopped deck plays" until_says Playing pc status

pc volume 0.8
check "volume set through the wheel" until_says 0.800000 pc volume
player_property() {  # name [value]: reads, or sets, a property of the player interface
    local method=Get args=()
    [ $# -gt 1 ] && method=Set args=("$2")
    gdbus call --session -d org.mpris.MediaPlayer2.tarvina -o /org/mpris/MediaPlayer2 \
        -m "org.freedesktop.DBus.Properties.$method" org.mpris.MediaPlayer2.Player "$1" "${args[@]}"
}
player_property Rate "<1.5>" > /dev/null
check "rate set through the speed wheel" until_says "(<1.5>,)" player_property Rate
read -r _ freq <<<"$(sleep 0.4; listen 0.8)"
check "rate 1.5 is heard as a tape deck plays it ($freq Hz)" near "$freq" 620 700
player_property Rate "<1.0>" > /dev/null
pc position 10
check "position set" near "$(pc position)" 9.5 11.5
pc position 5-
check "seek back 5 s" near "$(pc position)" 4.5 6.5
check "a seek is signalled" grep -q "Seeked" "$work/signals.log"

pc next
check "next: the second entry" until_says b.wav pc metadata xesam:title
check "next: it plays" await_sound 5
read -r _ freq <<<"$(sleep 0.3; listen 0.8)"
check "next: heard ($freq Hz)" near "$freq" 840 920
pc previous
check "previous: the first entry" until_says a.wav pc metadata xesam:title

# The keyboard and the mouse wheel on the focused deck.
focus_deck() {  # the keyboard's focus on the deck, asked again until the server reports it
    for _ in $(seq 50); do
        xdotool windowfocus "$win" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ] && return 0
        sleep 0.1
    done
    return 1
}
check "the deck has the keyboard" focus_deck
xdotool key space
check "Space pauses" until_says Paused pc status
xdotool key space
check "Space resumes" until_says Playing pc status
xdotool key XF86AudioNext
check "the next media key" until_says b.wav pc metadata xesam:title
xdotool mousemove $((win_x + 48)) $((win_y + 382)) click 4
check "a notch up on the volume wheel" until_says 0.820000 pc volume

# A second launch hands its file over and ends at once.
started=$(date +%s%N)
status=0
"$work/tarvina" "$work/c.wav" > "$work/second.log" 2>&1 || status=$?
took=$(( ($(date +%s%N) - started) / 1000000 ))
check "a second launch exits with 0 ($status)" test "$status" = 0
check "a second launch ends within a second ($took ms)" test "$took" -lt 1000
check "the running deck plays the handed file" until_says c.wav pc metadata xesam:title
check "there is still one deck" test "$(playerctl -l 2>/dev/null | grep -c tarvina)" = 1
status=0
"$work/tarvina" > "$work/second.log" 2>&1 || status=$?
check "a second launch without files exits with 0" test "$status" = 0
shot mpris

pc stop
check "stop: Stopped" until_says Stopped pc status
gdbus call --session -d org.mpris.MediaPlayer2.tarvina -o /org/mpris/MediaPlayer2 \
    -m org.mpris.MediaPlayer2.Quit > /dev/null
for _ in $(seq 50); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
check "Quit closes the deck" bash -c "! kill -0 $player_pid 2>/dev/null"
exit $failed
