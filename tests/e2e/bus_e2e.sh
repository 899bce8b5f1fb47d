#!/usr/bin/env bash
# The deck as a careless or hostile client on the session bus sees it: every call is answered at
# once, refusals gather in one message box, a file name that is no text goes through the hand-over
# byte for byte, and a client that floods the deck does not hold up another.
. "$(dirname "$0")/common.sh"

flood=$build/bus_flood
tone "$work/a.wav" 20 440
tone "$work/b.wav" 20 880
latin1=$(printf '%s/lat\351in.wav' "$work")  # Latin-1 bytes, no UTF-8 text
tone "$work/c.wav" 20 660
mv "$work/c.wav" "$latin1"
answered_within() {  # "answers errors slowest-ms" count limit-ms
    read -r answers errors slowest <<<"$1"
    echo "  ($answers answers, $errors errors, the slowest in $slowest ms)"
    [ "$answers" = "$2" ] && [ "$errors" = 0 ] && [ "$slowest" -lt "$3" ]
}
# The deck's windows on the display: the deck itself, and a message box once there is one.
deck_windows() { xdotool search --all --onlyvisible --pid "$player_pid" --name "Тарвина-412" 2>/dev/null | wc -l; }

launch_args=("$work/a.wav" "$work/b.wav")
start_player
check "the deck plays" until_says Playing pc status

# Refused addresses, a thousand times: each answered at once, one box gathering them.
result=$("$flood" 1000 org.mpris.MediaPlayer2.Player OpenUri "ftp://127.0.0.1:1/x.mp3")
check "1000 refused OpenUri calls are all answered at once" answered_within "$result" 1000 5000
result=$("$flood" 1 org.mpris.MediaPlayer2.Player OpenUri "file:///no/such/y.mp3")
check "another refused address is answered at once" answered_within "$result" 1 2000
started=$(date +%s%N)
status=0
"$work/tarvina" "$work/missing.mp3" > "$work/second.log" 2>&1 || status=$?
took=$(( ($(date +%s%N) - started) / 1000000 ))
check "a second launch naming a missing file ends at once ($status, $took ms)" \
    test "$status" = 0 -a "$took" -lt 2000
sleep 0.5
check "the deck is still there" kill -0 "$player_pid"
check "one message box beside the deck" test "$(deck_windows)" = 2
shot bus_refusals
box=$(xdotool search --all --onlyvisible --pid "$player_pid" --name "Тарвина-412" | grep -v "^$win$" | head -1)
# Its OK button, once the box has stopped growing (a message that comes late makes it larger);
# a click the box took before it was ready to is given again.
press_ok() {
    local before after
    for _ in $(seq 20); do
        before=$(xdotool getwindowgeometry "$box" 2>/dev/null)
        sleep 0.3
        after=$(xdotool getwindowgeometry "$box" 2>/dev/null)
        [ "$before" = "$after" ] && break
    done
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH - 50)) $((Y + HEIGHT - 23)) click 1
}
for _ in 1 2 3; do
    press_ok
    for _ in $(seq 30); do [ "$(deck_windows)" = 1 ] && break 2; sleep 0.1; done
done
check "the box closes with its button" test "$(deck_windows)" = 1
check "and the deck still plays" until_says Playing pc status

# A name that is no text, handed over by a second launch and as a file:// address.
status=0
"$work/tarvina" "$latin1" > "$work/second.log" 2>&1 || status=$?
check "a second launch hands over a Latin-1 name ($status)" test "$status" = 0
check "the running deck plays it" until_says "file://$work/lat%E9in.wav" pc metadata xesam:url
check "it is heard" until_says Playing pc status
pc next
check "next" until_says "file://$work/a.wav" pc metadata xesam:url
result=$("$flood" 1 org.mpris.MediaPlayer2.Player OpenUri "file://$work/lat%E9in.wav")
check "OpenUri with the byte as %E9 is answered" answered_within "$result" 1 2000
check "and plays that file" until_says "file://$work/lat%E9in.wav" pc metadata xesam:url
check "no box for it" test "$(deck_windows)" = 1

# One client sends ten thousand commands; another still gets its answers.
"$flood" 10000 org.mpris.MediaPlayer2.Player Next > "$work/flood.txt" &
flood_pid=$!
sleep 0.5
result=$("$flood" 1 org.freedesktop.DBus.Properties Get org.mpris.MediaPlayer2.Player PlaybackStatus)
check "a second client is answered while the first floods the deck" answered_within "$result" 1 3000
result=$("$flood" 1 org.mpris.MediaPlayer2.Player Pause)
check "and so is its command" answered_within "$result" 1 3000
wait "$flood_pid"
check "the flooding client got all its answers" answered_within "$(cat "$work/flood.txt")" 10000 30000
check "the deck is still there" kill -0 "$player_pid"
exit $failed
