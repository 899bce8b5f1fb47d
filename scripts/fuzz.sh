#!/usr/bin/env bash
# Runs each fuzz target for a bounded time (FUZZ_SECONDS, default 60) in a clang build of its own
# (build-fuzz). A crash is copied into tests/robustness/fuzz_cases/<target>/, where the
# robustness tests replay it from then on; the script fails when there was one.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build-fuzz
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVINA_FUZZ=ON \
    -DTARVINA_TESTS=OFF -DTARVINA_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_playlist fuzz_playlist_formats fuzz_shape_colour
export QT_QPA_PLATFORM=offscreen
status=0
for target in playlist playlist_formats shape_colour; do
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target
    mkdir -p "$corpus" "$artifacts"
    kept=tests/robustness/fuzz_cases/$target
    echo "== fuzz_$target for ${seconds} s =="
    if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 \
        -artifact_prefix="$artifacts/" "$corpus" "$kept" 2>"$build/fuzz_$target.log"; then
        status=1
    fi
    grep -E 'DONE|SUMMARY|property broken' "$build/fuzz_$target.log" || true
    for crash in "$artifacts"/crash-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
        [ -e "$crash" ] || continue
        cp "$crash" "$kept/"
        echo "kept $(basename "$crash") in $kept"
        rm "$crash"
    done
done
exit $status
