#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the player.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
if [ ! -e build/build.ninja ]; then
    echo "Первая сборка занимает минуту-полторы; ход показан строками [готово/всего]."
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Нет графического дисплея (DISPLAY и WAYLAND_DISPLAY не заданы): плеер собран, но запустить его негде." >&2
    echo "Запустите ./run.sh в графическом сеансе." >&2
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build --target tarvina
    exit 1
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target tarvina
exec build/tarvina "$@"
