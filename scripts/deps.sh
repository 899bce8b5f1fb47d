#!/usr/bin/env bash
# Installs the Debian packages the player needs that are not there yet.
#   scripts/deps.sh run    what building and running the player needs
#   scripts/deps.sh test   that, plus what the tests need (Xvfb, xdotool, ImageMagick, sox, ...)
#   scripts/deps.sh package  what building the Debian package and checking it needs
#   scripts/deps.sh bench  what the tests need, plus the players the benchmarks measure against and heaptrack
set -euo pipefail

build_pkgs=(cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev libfontconfig-dev libx11-dev
    libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
    gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-x
    qt6-translations-l10n fonts-dejavu-core fonts-liberation2 glib-networking)
test_pkgs=(libgtest-dev googletest libgmock-dev libbenchmark-dev
    gstreamer1.0-tools gstreamer1.0-plugins-base-apps
    xvfb xauth xdotool x11-utils openbox dbus-daemon imagemagick sox clang libclang-rt-14-dev valgrind
    desktop-file-utils playerctl libglib2.0-bin python3 python3-pyatspi at-spi2-core weston qt6-wayland
    xwayland)
# dpkg-shlibdeps (dpkg-dev) and file compute the package's library dependencies; the rest checks it.
package_pkgs=(dpkg-dev file fakeroot lintian desktop-file-utils appstream man-db)

bench_pkgs=(audacious audacious-plugins heaptrack mpv pulseaudio pulseaudio-utils gstreamer1.0-pulseaudio)

want=("${build_pkgs[@]}")
case ${1:-run} in
    test) want+=("${test_pkgs[@]}" "${package_pkgs[@]}") ;;
    bench) want+=("${test_pkgs[@]}" "${package_pkgs[@]}" "${bench_pkgs[@]}") ;;
    package) want+=("${package_pkgs[@]}") ;;
esac

missing=()
for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Устанавливаю недостающие пакеты: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Нужны права root (sudo) для установки пакетов." >&2; exit 1; }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
