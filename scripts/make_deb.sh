#!/usr/bin/env bash
# Packs an existing build into a .deb: scripts/make_deb.sh BUILD_DIR OUT_DIR. The staging area
# stays in the build folder; OUT_DIR receives only the package.
set -euo pipefail
build=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
rm -f "$build"/cpack/tarvina_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$build/cpack" >/dev/null
rm -f "$out"/tarvina_*.deb
mv "$build"/cpack/tarvina_*.deb "$out/"
