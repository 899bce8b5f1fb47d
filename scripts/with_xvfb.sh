#!/usr/bin/env bash
# Runs a command with a private Xvfb display (1024 x 768 x 24, or TARVINA_XVFB_SCREEN) (and a
# window manager for the window tests) and, as a desktop has one, a session bus of its own; both
# go away with the command. Without a session bus every Qt program forks to autolaunch one, and in
# the sanitizer build such a fork now and then hangs in the child, which leaves the program
# waiting for it before its window appears.
set -euo pipefail
num=$((90 + RANDOM % 400))
while [ -e "/tmp/.X${num}-lock" ]; do num=$((num + 1)); done
Xvfb ":$num" -screen 0 "${TARVINA_XVFB_SCREEN:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$num" ] && break; sleep 0.1; done
export DISPLAY=":$num"
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    dbus-run-session -- "$@"
else
    "$@"
fi
