#!/usr/bin/env bash
# The command line: help, version and a wrong option end at once with their status and need no
# display; files given are added to the playlist and the first one plays.
source "$(dirname "$0")/common.sh"
version=${2:?project version}

# What a stream must hold: a pattern, or nothing at all for an empty one.
holds() {  # file pattern
    if [ -z "$2" ]; then test ! -s "$1"; else grep -q -- "$2" "$1"; fi
}
run() {  # expected-status stdout-pattern stderr-pattern args...
    local want=$1 out_pat=$2 err_pat=$3 status=0; shift 3
    env -u DISPLAY "$work/tarvina" "$@" > "$work/out" 2> "$work/err" || status=$?
    check "tarvina $* exits with $want" test "$status" = "$want"
    check "tarvina $* prints what it should" holds "$work/out" "$out_pat"
    check "tarvina $* complains as it should" holds "$work/err" "$err_pat"
}
run 0 "Использование: tarvina" "" --help
run 0 "^tarvina $version\$" "" --version
run 2 "" "неизвестный параметр «--no-such-option»" --no-such-option
run 2 "" "Использование: tarvina" -q "$work/none.mp3"

tone "$work/first tone.wav" 4 440
tone "$work/second.wav" 4 880
cd "$work"
launch_args=("first tone.wav" "file://$work/second.wav")
start_player
check "the first file given plays" await_sound 10
read -r level freq <<<"$(listen 1)"
check "it is the first file ($freq Hz)" test "$freq" -gt 400 -a "$freq" -lt 480
check "the deck was not silent ($level dB)" awk "BEGIN {exit !($level > -60)}"
shot command_line

# Without a session bus every launch is a deck of its own, as before there was one deck.
kill "$player_pid"; wait "$player_pid" 2>/dev/null || true
player_pid=
# Started straight from env (which becomes the program), so that $! is the deck itself: a deck
# left running would take the next script's keys. The bus's address leads nowhere: with no address
# at all, Qt's accessibility bridge has libdbus fork to autolaunch a bus, and in the sanitizer
# build such a fork can hang in the child before the window is shown.
no_bus=(env -u XDG_RUNTIME_DIR "DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus")
"${no_bus[@]}" "$work/tarvina" > "$work/first.log" 2>&1 &
first=$!
"${no_bus[@]}" "$work/tarvina" "$work/second.wav" > "$work/second.log" 2>&1 &
second=$!
player_pid=$first
trap 'kill $second 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 200); do
    [ "$(xdotool search --onlyvisible --name "Тарвина-412" 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.1
done
check "without a bus two launches are two decks" \
    test "$(xdotool search --onlyvisible --name "Тарвина-412" 2>/dev/null | wc -l)" -ge 2
check "without a bus nothing is said of it" bash -c "! grep -qi 'дека\|bus' '$work/first.log' '$work/second.log'"
kill $first $second 2>/dev/null || true
wait $first $second 2>/dev/null || true
player_pid=
check "both decks have ended" bash -c "! kill -0 $first 2>/dev/null && ! kill -0 $second 2>/dev/null"
exit $failed
