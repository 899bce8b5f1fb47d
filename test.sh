#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: unit tests on Qt's offscreen platform,
# window tests and end-to-end runs under an Xvfb server this script starts itself. With
# TARVINA_SANITIZE=1 (CI sets it) the suite runs a second time in an ASan+UBSan build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test

jobs=$(nproc)
run_suite() {  # build dir, extra cmake args...
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    scripts/with_xvfb.sh ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

run_suite build -DCMAKE_BUILD_TYPE=Release -DTARVINA_TESTS=ON
if [ "${TARVINA_SANITIZE:-0}" = 1 ]; then
    echo "== the same suite with AddressSanitizer and UndefinedBehaviorSanitizer =="
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DTARVINA_SANITIZE=ON -DTARVINA_TESTS=ON -DTARVINA_BENCH=OFF
fi
