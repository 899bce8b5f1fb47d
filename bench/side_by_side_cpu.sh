#!/usr/bin/env bash
# CPU of the deck playing a file against gst-play-1.0 playing the same file at the same time, on
# the same core: whatever else the machine does then (a busy neighbour, a slower clock) falls on
# both alike. Medians of RUNS rounds; each round a freshly started deck, the file chosen with the
# mouse as a user does, and a fresh peer, both playing to the same PulseAudio server (a null sink
# of the benchmark's own) by their own sound-server output.
#   - a 60 s MP3 whose loudness swings twice a second: reels, tape counter and level needle all
#     moving (target <= 1.0), and the same against mpv (target <= 1.0);
#   - a 60 s steady MP3: the reels turning, the needle still (target <= 1.0);
#   - a 640x480 H.264 clip with sound in the deck's panel, against gst-play-1.0 showing it scaled
#     to the panel's 240x180 (target <= 1.0);
#   - with a window manager on a 1920x1080 screen: a 1920x1080 H.264 clip full screen, the deck,
#     mpv (which scales too) and gst-play-1.0 (which does not) each alone in turn on the core
#     (target <= 0.9 x mpv).
#   bench/side_by_side_cpu.sh APP_DIR MEDIA_DIR [RUNS]    inside a display (scripts/bench.sh)
#   SIDE_ROWS="swing steady panel full" picks the rows (all by default); SIDE_SECONDS a round's length.
# MEDIA_DIR holds swing60.mp3, song60.mp3, clip640.mov and clip1080.mov (scripts/bench.sh makes them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_lib.sh"
app=${1:?usage: side_by_side_cpu.sh APP_DIR MEDIA_DIR [RUNS]}
media=${2:?usage: side_by_side_cpu.sh APP_DIR MEDIA_DIR [RUNS]}
runs=${3:-5}
rows=" ${SIDE_ROWS:-swing steady panel full} "
want() { [[ $rows == *" $1 "* ]]; }
start_work tarvina-side
start_sound_server
# The last core this script may run on (nproc counts them, but they need not start at 0).
core=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | tail -1 | sed 's/.*-//')
pin=(taskset -c "$core")
# The process's own totals, which keep the time of threads that end inside the window (a pooled
# thread of the deck ends 30 s after its last task); in 10 ms ticks, so the window is long.
seconds=${SIDE_SECONDS:-30}

# Both for $seconds, from 3 s after the start; prints "deck_percent peer_percent".
round() {  # media file, peer command... (the file is added at its end)
    local file=$1 deck peer win a b c d status
    shift
    deck_playing_on "$file" "${pin[@]}"
    "${pin[@]}" "$@" "$file" >/dev/null 2>&1 &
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

gst_play=(gst-play-1.0 --no-interactive -q --audiosink=pulsesink)
mpv=(mpv --no-terminal --ao=pulse)
figure() {  # name target peer-name file, peer command...
    local name=$1 target=$2 peer_name=$3 file=$4 r
    shift 4
    : > "$work/rounds"
    for r in $(seq "$runs"); do
        round "$file" "$@" >> "$work/rounds"
        say "  round $r: deck $(tail -1 "$work/rounds" | cut -d' ' -f1) %," \
            "$peer_name $(tail -1 "$work/rounds" | cut -d' ' -f2) %"
    done
    local d p
    d=$(cut -d' ' -f1 "$work/rounds" | median)
    p=$(cut -d' ' -f2 "$work/rounds" | median)
    # The ratio of each round, and their median: the rounds' own pairs, not two medians apart.
    local q
    q=$(awk '$2 > 0 { print $1 / $2 }' "$work/rounds" | median)
    say "$name: deck $d %, $peer_name $p % of a core; RATIO $(printf '%.2f' "$q") (target <= $target)"
}

echo "(both pinned to core $core, $seconds s a round, medians of $runs rounds)"
if want swing; then
    figure "CPU, swinging MP3 with the reels, counter and needle moving" 1.0 gst-play-1.0 \
        "$media/swing60.mp3" "${gst_play[@]}"
    figure "CPU, swinging MP3 with the reels, counter and needle moving (mpv)" 1.0 mpv \
        "$media/swing60.mp3" "${mpv[@]}" --no-video
fi
if want steady; then
    figure "CPU, steady MP3 with the reels turning" 1.0 gst-play-1.0 "$media/song60.mp3" \
        "${gst_play[@]}"
fi
if want panel; then
    figure "CPU, 640x480 H.264 with sound in the panel (gst-play-1.0 at 240x180)" 1.0 gst-play-1.0 \
        "$media/clip640.mov" "${gst_play[@]}" \
        --videosink="videoconvert ! videoscale ! video/x-raw,width=240,height=180 ! ximagesink"
fi

# Full screen: each alone in turn, since two full-screen pictures cannot both be seen.
if want full; then
    openbox > "$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 0.5
fi
alone() {  # command... -> per cent of a core over $seconds, from 3 s after the start
    "${pin[@]}" "$@" >> "$work/alone.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    sleep 3
    echo "$(cpu_percent "$pid" "$seconds")"
    kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
}
deck_full_screen() {
    local deck win
    deck_full_screen_on "$media/clip1080.mov" "${pin[@]}"
    echo "$(cpu_percent "$deck" "$seconds")"
    kill "$deck" 2>/dev/null || true; wait "$deck" 2>/dev/null || true
}
if want full && [ -f "$media/clip1080.mov" ]; then
    : > "$work/full"
    for r in $(seq "$runs"); do
        # mpv's X11 output scales in software as the deck does (its default output draws with
        # OpenGL, which here is the software rasteriser).
        echo "$(deck_full_screen) $(alone "${mpv[@]}" --vo=x11 --fs "$media/clip1080.mov")" \
            "$(alone "${gst_play[@]}" "$media/clip1080.mov")" >> "$work/full"
        say "  round $r: deck, mpv, gst-play-1.0: $(tail -1 "$work/full") %"
    done
    q=$(awk '$2 > 0 { print $1 / $2 }' "$work/full" | median)
    g=$(awk '$3 > 0 { print $1 / $3 }' "$work/full" | median)
    say "CPU, 1920x1080 H.264 full screen: deck $(cut -d' ' -f1 "$work/full" | median) %," \
        "mpv $(cut -d' ' -f2 "$work/full" | median) %, gst-play-1.0 $(cut -d' ' -f3 "$work/full" | median) %;" \
        "RATIO $(printf '%.2f' "$q") to mpv (target <= 0.9), $(printf '%.2f' "$g") to gst-play-1.0"
fi
rm -f "$app/PlList.dubrel"
say "  reproduce: bench/side_by_side_cpu.sh APP_DIR MEDIA_DIR $runs (inside scripts/with_xvfb.sh," \
    "TARVINA_XVFB_SCREEN=1920x1080x24 for the full-screen row)"
