#!/usr/bin/env bash
# Runs a command with a private Xvfb display (1024 x 768 x 24, or TARVINA_XVFB_SCREEN) (and a
# window manager for the window tests) and, as a desktop has one, a session bus of its own; both
# go away with the command. Without a session bus every Qt program forks to autolaunch one, and in
# the sanitizer build such a fork now and then hangs in the child, which leaves the program
# waiting for it before its window appears.
set -euo pipefail
# Another display may take the number between the look and the start, and a loaded machine may
# take seconds to bring one up: the display counts once it answers, else the next number is tried.
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null || true' EXIT
num=$((90 + RANDOM % 400))
for _ in 1 2 3; do
    while [ -e "/tmp/.X${num}-lock" ]; do num=$((num + 1)); done
    Xvfb ":$num" -screen 0 "${TARVINA_XVFB_SCREEN:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 300); do
        xdpyinfo -display ":$num" >/dev/null 2>&1 && break 2
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    num=$((num + 1))
done
export DISPLAY=":$num"
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    dbus-run-session -- "$@"
else
    "$@"
fi
