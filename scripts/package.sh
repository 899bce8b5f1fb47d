#!/usr/bin/env bash
# Builds the Release program and the Debian package dist/tarvina_VERSION_ARCH.deb, checks it with
# lintian, and puts the deck's screenshot (published beside the package) in dist/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target tarvina_package_inputs
scripts/make_deb.sh build dist
mkdir -p dist/screenshots
cp build/install-stage/screenshots/deck.png dist/screenshots/
lintian --fail-on error dist/tarvina_*.deb
echo "Пакет готов: $(ls dist/tarvina_*.deb)"
echo "Установка: sudo apt install ./$(ls dist/tarvina_*.deb)"
