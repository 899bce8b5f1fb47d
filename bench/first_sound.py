#!/usr/bin/env python3
# Reads raw 16-bit samples from standard input (a sound server's monitor) and prints the wall
# time in milliseconds at which the first non-silent one arrived, then ends; prints nothing if
# the input ends first. Given a level (first argument), the first sample louder than it counts
# instead: a player's silence is not always all zeros (its converter dithers). Prints "ready" to standard error once the first (silent) data came in,
# so a caller knows the recording runs before it starts the player.
import array
import os
import sys
import time

level = int(sys.argv[1]) if len(sys.argv) > 1 else 0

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
    if level == 0:
        heard = data.count(0) != len(data)
    else:
        samples = array.array("h", data[: len(data) // 2 * 2])
        heard = max(samples, default=0) > level or -min(samples, default=0) > level
    if heard:
        print(int(time.time() * 1000), flush=True)
        sys.exit(0)
