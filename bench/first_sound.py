#!/usr/bin/env python3
# Reads raw 16-bit samples from standard input (a sound server's monitor) and prints the wall
# time in milliseconds at which the first non-silent one arrived, then ends; prints nothing if
# the input ends first. Prints "ready" to standard error once the first (silent) data came in,
# so a caller knows the recording runs before it starts the player.
import os
import sys
import time

fd = sys.stdin.fileno()
ready = False
while True:
    data = os.read(fd, 65536)
    if not data:
        sys.exit(1)
    if not ready:
        ready = True
        sys.stderr.write("ready\n")
        sys.stderr.flush()
    # A player's first samples may be quiet; any bit set is sound (the keep-alive stream is zeros).
    if data.count(0) != len(data):
        print(int(time.time() * 1000), flush=True)
        sys.exit(0)
