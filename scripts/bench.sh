#!/usr/bin/env bash
# Every benchmark of the player in one run, each figure with its ratio to a baseline measured in
# the same run on the same generated media. Not part of the tests: nothing here passes or fails.
#   scripts/bench.sh            everything (about 20 minutes: the soaks take most)
#   SOAK_TRACKS=100 scripts/bench.sh   a shorter soak on the real engine
#   PEER_RUNS=3 scripts/bench.sh        fewer rounds against the other players (5 by default)
#   SIDE_RUNS=9 scripts/bench.sh        more rounds of CPU side by side with gst-play-1.0 (5)
#   INPUT_SOAK_SECONDS=1200 scripts/bench.sh   a longer random input over the window (330 s)
#   INPUT_SOAK_HEAPTRACK=1 scripts/bench.sh    that under heaptrack, with what is left on the heap
# Builds into build-bench; runs under an Xvfb display of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [ -z "${TARVINA_BENCH_INNER:-}" ]; then
    scripts/deps.sh bench
    build=build-bench
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVINA_TESTS=OFF >/dev/null
    cmake --build "$build" --target tarvina thumbwheel_bench soak_bench playlist_bench \
        engine_churn_bench rewind_bench minimal_window file_dialog_bench
    # A full-HD screen, so that full-screen video is measured at the size most desktops have.
    TARVINA_XVFB_SCREEN=${TARVINA_XVFB_SCREEN:-1920x1080x24} TARVINA_BENCH_INNER=1 \
        BENCH_BUILD="$root/$build" exec scripts/with_xvfb.sh "$0" "$@"
fi

build=$BENCH_BUILD
. "$root/bench/bench_lib.sh"
start_work tarvina-bench

echo "== media =="
make_song60 "$work/song60.mp3"
# The same length with its loudness swinging twice a second, so the level needle never rests.
sox -n -r 44100 -c 2 -b 16 "$work/swing60.wav" synth 60 sine 440 tremolo 2 90
gst-launch-1.0 -q filesrc location="$work/swing60.wav" ! wavparse ! lamemp3enc target=bitrate \
    bitrate=192 cbr=true ! filesink location="$work/swing60.mp3"
make_clip "$work/clip640.mov" 640 480 1125 1200
make_clip "$work/clip1080.mov" 1920 1080 900 6000
for f in a b c; do
    sox -n -r 44100 -c 2 -b 16 "$work/short_$f.wav" synth 0.3 sine 500 vol 0.5
done
gst-launch-1.0 -q audiotestsrc num-buffers=13 samplesperbuffer=1024 ! lamemp3enc \
    ! filesink location="$work/short_d.mp3"
say "60 s MP3 and four 0.3 s files in $work"

# A private copy of the program with its Images, as a user has it.
app=$work/app
mkdir -p "$app"
cp "$build/tarvina" "$app/"
cp -r "$build/Images" "$app/"

echo
echo "== start to the shown window, and peak memory (median of 5) =="
startup() {  # command... -> "ms kB"
    local t0 pid w t1 kb
    t0=$(now_ms)
    "$@" >/dev/null 2>&1 &
    pid=$!
    w=$(wait_window "$name") || { echo "0 0"; kill "$pid"; return; }
    t1=$(now_ms)
    sleep 1.5
    kb=$(peak_kb "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo "$((t1 - t0)) $kb"
}
for i in 1 2 3 4 5; do name="Тарвина-412" startup "$app/tarvina"; done > "$work/start_player"
for i in 1 2 3 4 5; do name="tarvina-baseline" startup "$build/bench/minimal_window"; done > "$work/start_base"
p_ms=$(cut -d' ' -f1 "$work/start_player" | median); b_ms=$(cut -d' ' -f1 "$work/start_base" | median)
p_kb=$(cut -d' ' -f2 "$work/start_player" | median); b_kb=$(cut -d' ' -f2 "$work/start_base" | median)
say "start to window: player ${p_ms} ms, minimal window ${b_ms} ms"
say "RATIO start to window (target <= 1.5): $(ratio "$p_ms" "$b_ms")"
say "peak RSS: player ${p_kb} kB, minimal window ${b_kb} kB"
say "RATIO peak RSS (target <= 1.3): $(ratio "$p_kb" "$b_kb")"
say "  reproduce: scripts/bench.sh (start by xdotool search --onlyvisible; VmHWM 1.5 s later)"

echo
echo "== idle =="
printf '%s\r\n' "$work/song60.mp3" > "$app/PlList.dubrel"
"$app/tarvina" > "$work/player.log" 2>&1 &
player=$!
pids+=("$player")
wait_window "Тарвина-412" >/dev/null || { echo "the window did not appear"; cat "$work/player.log"; exit 1; }
sleep 2
idle=$(cpu_percent "$player" 20)
kill "$player"; wait "$player" 2>/dev/null || true
say "idle (window open, Timer1 ticking): ${idle} % of one core over 20 s"
say "RATIO idle CPU / 0.3 % target: $(ratio "$idle" 0.3)"

echo
echo "== against other players: first sound and memory after a song =="
bench/peers.sh "$app" "${PEER_RUNS:-5}"

echo
echo "== CPU while playing, side by side with gst-play-1.0 =="
bench/side_by_side_cpu.sh "$app" "$work" "${SIDE_RUNS:-5}"

echo
echo "== stopped after playing =="
# Afterwards the deck is stopped and left alone: the needle's timer must have stopped with it.
export TARVINA_AUDIO_SINK="filesink location=$work/capture.raw sync=true buffer-mode=unbuffered"
printf '%s\r\n' "$work/swing60.mp3" > "$app/PlList.dubrel"
"$app/tarvina" > "$work/player.log" 2>&1 &
player=$!
pids+=("$player")
win=$(wait_window "Тарвина-412") || { echo "the window did not appear"; exit 1; }
sleep 2
play_first_entry "$win"
sleep 5
xdotool mousemove $((X + 355)) $((Y + 427)) click 1    # stop
sleep 2
stopped=$(cpu_percent "$player" 20)
kill "$player"; wait "$player" 2>/dev/null || true
unset TARVINA_AUDIO_SINK
say "stopped after playing: ${stopped} % of one core; idle before any play: ${idle} %"
say "RATIO idle after stop / idle before play (target <= 1.0, noise aside): $(ratio "$stopped" "$idle")"
say "  reproduce: scripts/bench.sh (sine at 440 Hz with a 2 Hz, 90 % tremolo)"

echo
echo "== playlist of 100 000 entries =="
QT_QPA_PLATFORM=offscreen "$build/bench/playlist_bench" 100000 2>/dev/null
say "  reproduce: QT_QPA_PLATFORM=offscreen $build/bench/playlist_bench 100000"

echo
echo "== thumbwheel =="
"$build/bench/thumbwheel_bench" --benchmark_min_time=0.2 2>/dev/null | grep -v '^-\|^Run on\|CPU Caches\|L[123] \|Load Average'
say "  reproduce: $build/bench/thumbwheel_bench"

echo
echo "== soak =="
export TARVINA_AUDIO_SINK="fakesink sync=true"
QT_QPA_PLATFORM=offscreen "$build/bench/soak_bench" sim 100000 2>/dev/null || true
say "  reproduce: QT_QPA_PLATFORM=offscreen $build/bench/soak_bench sim 100000"
tracks=${SOAK_TRACKS:-1000}
QT_QPA_PLATFORM=offscreen "$build/bench/soak_bench" gst "$tracks" "$work"/short_*.wav \
    "$work/short_d.mp3" 2>/dev/null || true
say "  reproduce: TARVINA_AUDIO_SINK='fakesink sync=true' QT_QPA_PLATFORM=offscreen $build/bench/soak_bench gst $tracks FILES..."

echo
echo "== rewind on the real engine =="
TARVINA_AUDIO_SINK='fakesink sync=true' QT_QPA_PLATFORM=offscreen \
    "$build/bench/rewind_bench" "$work/song60.mp3" 3 2>/dev/null || true
say "  reproduce: TARVINA_AUDIO_SINK='fakesink sync=true' QT_QPA_PLATFORM=offscreen $build/bench/rewind_bench FILE 3"

echo
echo "== engine instances created and dropped =="
QT_QPA_PLATFORM=offscreen "$build/bench/engine_churn_bench" 1000 "$work/short_a.wav" 2>/dev/null || true
say "  reproduce: TARVINA_AUDIO_SINK='fakesink sync=true' $build/bench/engine_churn_bench 1000 FILE"
# A video, its picture shown on a widget: every engine brings its own appsink, frames and picture.
tests/fixtures/make_media.sh "$work/media" 2 >/dev/null 2>&1
for clip in clip.avi clip.mpg; do
    say "$clip:"
    QT_QPA_PLATFORM=offscreen "$build/bench/engine_churn_bench" 300 "$work/media/$clip" 2>/dev/null || true
done
say "  reproduce: TARVINA_AUDIO_SINK='fakesink sync=true' QT_QPA_PLATFORM=offscreen $build/bench/engine_churn_bench 300 VIDEO"
if command -v valgrind >/dev/null; then
    # What is left at exit must not depend on how many instances came and went.
    declare -A reach
    for n in 20 100; do
        QT_QPA_PLATFORM=offscreen valgrind --leak-check=full --num-callers=30 "$build/bench/engine_churn_bench" "$n" \
            "$work/short_a.wav" > /dev/null 2> "$work/valgrind_$n.log" || true
        left=$(grep -E 'definitely lost:|indirectly lost:|possibly lost:|still reachable:' \
            "$work/valgrind_$n.log" | sed 's/==[0-9]*== *//' | tr -s ' ' | tr '\n' ';')
        ours=$(awk '/definitely lost in loss record/ {b=1; o=0; next} b && /tarvina::/ {o=1}
            b && /^==[0-9]+== *$/ {if (o) n++; b=0} END {print n+0}' "$work/valgrind_$n.log")
        say "valgrind, $n engines: $left definitely lost blocks with a frame of ours: $ours"
        reach[$n]=$(awk '/still reachable:/ { gsub(",", "", $4); print $4 }' "$work/valgrind_$n.log")
    done
    say "RATIO left at exit, 100 engines / 20 engines: $(ratio "${reach[100]:-0}" "${reach[20]:-0}")"
    say "  reproduce: valgrind --leak-check=full $build/bench/engine_churn_bench 20 FILE (and 100)"
else
    say "valgrind: not installed, skipped"
fi

echo
echo "== the open dialog opened and cancelled 300 times =="
QT_QPA_PLATFORM=offscreen "$build/bench/file_dialog_bench" 300 2>/dev/null || true
say "  reproduce: QT_QPA_PLATFORM=offscreen $build/bench/file_dialog_bench 300"

echo
echo "== random input over the window while a mixed playlist plays =="
input_seconds=${INPUT_SOAK_SECONDS:-330}
if [ -n "${INPUT_SOAK_HEAPTRACK:-}" ]; then
    INPUT_SOAK_WRAP="heaptrack -o $work/input_soak" bench/random_input_soak.sh "$build" \
        "$input_seconds" || true
    trace=$(ls "$work"/input_soak*.zst "$work"/input_soak*.gz 2>/dev/null | head -1 || true)
    if [ -n "$trace" ]; then
        heaptrack_print -f "$trace" --print-peaks 0 --print-allocators 0 --print-temporary 0 \
            --print-leaks 1 2>/dev/null > "$work/input_soak.leaks" || true
        grep -E 'peak heap memory|total memory leaked' "$work/input_soak.leaks" |
            sed 's/^/heaptrack: /' || true
        say "heaptrack: the largest sites still holding heap at the end:"
        awk '/^[0-9.]+[KMGB]* leaked over/ { head = $0; getline; sub(/^ +/, ""); print "  " head " " $0; n++ }
            n == 5 { exit }' "$work/input_soak.leaks" || true
    fi
    say "  reproduce: INPUT_SOAK_WRAP='heaptrack -o FILE' scripts/with_xvfb.sh bench/random_input_soak.sh $build SECONDS"
else
    bench/random_input_soak.sh "$build" "$input_seconds" || true
    say "  reproduce: scripts/with_xvfb.sh bench/random_input_soak.sh $build $input_seconds [SEED]"
fi
