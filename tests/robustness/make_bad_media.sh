#!/bin/sh
# Writes the bad media corpus into the folder given as $1: two good files to fall back on, and
# files that are empty, cut short, bit-flipped, mislabelled or not files at all.
set -eu
out=${1:?usage: make_bad_media.sh OUTDIR}
. "$(dirname "$0")/../fixtures/gst_sources.sh"
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
cd "$out"

run "$(tone 3) ! wavenc ! filesink location=good.wav"
run "$(tone 3) ! lamemp3enc target=bitrate bitrate=128 cbr=true ! filesink location=good.mp3"
run "$(pattern 2) ! jpegenc ! avimux name=m ! filesink location=good.avi $(tone 2) ! m."
run "$(pattern 2) ! jpegenc ! qtmux name=m ! filesink location=good.mov $(tone 2) ! m."

# Overwrites a few bytes at fixed places, so that every run breaks the files alike.
flip() { # file offset...
    f=$1; shift
    for at in "$@"; do
        printf '\377\000\252\125\001\200' | dd of="$f" bs=1 seek="$at" conv=notrunc status=none
    done
}
: > empty.mp3
for ext in mp3 wav avi mov; do
    size=$(stat -c %s "good.$ext")
    head -c $((size / 3)) "good.$ext" > "truncated.$ext"
    head -c 100 "good.$ext" > "header_only.$ext"
    cp "good.$ext" "flipped.$ext"
    flip "flipped.$ext" 0 12 40 200 $((size / 4)) $((size / 2)) $((size * 3 / 4))
done
printf 'This is a text file, not a song.\n%.0s' $(seq 1 200) > text.mp3
mkdir -p folder.mp3
long=$(printf 'n%.0s' $(seq 1 240))
cp good.wav "$long.wav"
cp good.wav "$(printf 'caf\351_latin1.wav')"

# Short files for the soak: a track every few tenths of a second.
run "audiotestsrc wave=sine freq=660 samplesperbuffer=441 num-buffers=30 ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! wavenc ! filesink location=short.wav"
run "audiotestsrc wave=sine freq=550 samplesperbuffer=441 num-buffers=30 ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! lamemp3enc ! filesink location=short.mp3"

# Files whose length GStreamer only estimates, for the end of a song in the window.
sh "$here/../fixtures/make_library_media.sh" library
