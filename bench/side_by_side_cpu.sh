#!/usr/bin/env bash
# CPU of the deck playing a file against gst-play-1.0 playing the same file at the same time, on
# the same core: whatever else the machine does then (a busy neighbour, a slower clock) falls on
# both alike. Medians of RUNS rounds; each round a freshly started deck, the file chosen with the
# mouse as a user does, and a fresh gst-play-1.0, both into the same kind of file sink.
#   - a 60 s MP3 whose loudness swings twice a second: reels, tape counter and level needle all
#     moving (target <= 1.05);
#   - a 60 s steady MP3: the reels turning, the needle still (target <= 1.0);
#   - a 640x480 H.264 clip with sound in the deck's panel, against gst-play-1.0 showing it scaled
#     to the panel's 240x180 (target <= 1.0).
#   bench/side_by_side_cpu.sh APP_DIR MEDIA_DIR [RUNS]    inside a display (scripts/bench.sh)
# MEDIA_DIR holds swing60.mp3, song60.mp3 and clip640.mov (scripts/bench.sh makes them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_lib.sh"
app=${1:?usage: side_by_side_cpu.sh APP_DIR MEDIA_DIR [RUNS]}
media=${2:?usage: side_by_side_cpu.sh APP_DIR MEDIA_DIR [RUNS]}
runs=${3:-5}
start_work tarvina-side
core=$(($(nproc) - 1))
pin=(taskset -c "$core")
# The process's own totals, which keep the time of threads that end inside the window (a pooled
# thread of the deck ends 30 s after its last task); in 10 ms ticks, so the window is long.
seconds=30

# Both for $seconds, from 3 s after the start; prints "deck_percent peer_percent".
round() {  # media file, gst-play-1.0 options...
    local file=$1 deck peer win a b c d status
    shift
    printf '%s\r\n' "$file" > "$app/PlList.dubrel"
    TARVINA_AUDIO_SINK="filesink location=$work/deck.raw sync=true buffer-mode=unbuffered" \
        "${pin[@]}" "$app/tarvina" >> "$work/deck.log" 2>&1 &
    deck=$!
    pids+=("$deck")
    win=$(wait_window "Тарвина-412") || { echo "the window did not appear"; exit 1; }
    sleep 1.5
    play_first_entry "$win"
    "${pin[@]}" gst-play-1.0 --no-interactive -q \
        --audiosink="filesink location=$work/peer.raw sync=true buffer-mode=unbuffered" "$@" \
        "$file" >/dev/null 2>&1 &
    peer=$!
    pids+=("$peer")
    sleep 3
    a=$(cpu_ticks "$deck"); c=$(cpu_ticks "$peer")
    sleep "$seconds"
    if ! kill -0 "$deck" 2>/dev/null; then
        # Kept: the scratch folder, and the deck's log with it, goes with the script.
        wait "$deck" && status=0 || status=$?
        echo "the deck ended during the round (exit status $status); its log:" >&2
        tail -20 "$work/deck.log" >&2
        exit 1
    fi
    b=$(cpu_ticks "$deck"); d=$(cpu_ticks "$peer")
    kill "$deck" "$peer" 2>/dev/null || true
    wait "$deck" "$peer" 2>/dev/null || true
    awk -v d=$((b - a)) -v p=$((d - c)) -v s="$seconds" -v hz="$hz" \
        'BEGIN { printf "%.3f %.3f\n", 100 * d / hz / s, 100 * p / hz / s }'
}

figure() {  # name target file, gst-play-1.0 options...
    local name=$1 target=$2 file=$3 r
    shift 3
    : > "$work/rounds"
    for r in $(seq "$runs"); do
        round "$file" "$@" >> "$work/rounds"
        say "  round $r: deck $(tail -1 "$work/rounds" | cut -d' ' -f1) %," \
            "gst-play-1.0 $(tail -1 "$work/rounds" | cut -d' ' -f2) %"
    done
    local d p
    d=$(cut -d' ' -f1 "$work/rounds" | median)
    p=$(cut -d' ' -f2 "$work/rounds" | median)
    # The ratio of each round, and their median: the rounds' own pairs, not two medians apart.
    local q
    q=$(awk '$2 > 0 { print $1 / $2 }' "$work/rounds" | median)
    say "$name: deck $d %, gst-play-1.0 $p % of a core; RATIO $(printf '%.2f' "$q") (target <= $target)"
}

echo "(both pinned to core $core, $seconds s a round, medians of $runs rounds)"
figure "CPU, swinging MP3 with the reels, counter and needle moving" 1.05 "$media/swing60.mp3"
figure "CPU, steady MP3 with the reels turning" 1.0 "$media/song60.mp3"
figure "CPU, 640x480 H.264 with sound in the panel (gst-play-1.0 at 240x180)" 1.0 \
    "$media/clip640.mov" \
    --videosink="videoconvert ! videoscale ! video/x-raw,width=240,height=180 ! ximagesink"
say "  reproduce: bench/side_by_side_cpu.sh APP_DIR MEDIA_DIR $runs (inside scripts/with_xvfb.sh)"
