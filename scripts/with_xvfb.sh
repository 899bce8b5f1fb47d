#!/usr/bin/env bash
# Runs a command with a private Xvfb display (1024 x 768 x 24, or TARVINA_XVFB_SCREEN) and, as a
# desktop has one, a session bus of its own; both go away with the command. Without a session bus
# every Qt program forks to autolaunch one, and in the sanitizer build such a fork now and then
# hangs in the child, which leaves the program waiting for it before its window appears.
set -euo pipefail
# Xvfb chooses the display number itself (-displayfd) and writes it once it takes connections:
# several of these scripts start at once when the tests run in parallel, and a number looked up
# beforehand could be taken by another of them in between. Without -noreset the server starts
# afresh whenever its last client leaves (the first check below, a window manager quitting), and
# a program connecting just then is refused.
xvfb=
number=$(mktemp)
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null || true; rm -f "$number"' EXIT
Xvfb -displayfd 3 -screen 0 "${TARVINA_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
    3>"$number" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 600); do
    [ -s "$number" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
[ -s "$number" ] || { echo "Xvfb did not take connections within 30 s" >&2; exit 1; }
export DISPLAY=":$(head -1 "$number")"
# And it counts once it answers.
for _ in $(seq 200); do
    xdpyinfo >/dev/null 2>&1 && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb ended at start" >&2; exit 1; }
    sleep 0.05
done
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    dbus-run-session -- "$@"
else
    "$@"
fi
