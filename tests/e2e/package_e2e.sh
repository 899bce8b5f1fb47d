#!/usr/bin/env bash
# The Debian package made from this build: lintian finds no error (and no warning the README does
# not explain), the menu entry, metadata and manual page pass their checkers, dpkg installs it into
# a scratch root, the installed program plays a file named on its command line and the playlist
# kept in $XDG_CONFIG_HOME/tarvina/, and dpkg -r leaves nothing of it behind.
. "$(dirname "$0")/common.sh"
source_dir=$(realpath "$(dirname "$0")/../..")

"$source_dir/scripts/make_deb.sh" "$build" "$work/dist"
deb=$(ls "$work"/dist/tarvina_*.deb)

lintian --fail-on none "$deb" > "$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
check "lintian finds no error" bash -c "! grep -q '^E:' '$work/lintian.txt'"
# The one warning the README gives a reason for: the package is not uploaded to Debian.
check "lintian warns of nothing unexplained" \
    bash -c "! grep '^W:' '$work/lintian.txt' | grep -vq initial-upload-closes-no-bugs"

# A root of its own with an empty package database: the machine's own stays untouched.
root=$work/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
: > "$root/var/lib/dpkg/status"
dpkg=(dpkg)
[ "$(id -u)" -eq 0 ] || dpkg=(fakeroot dpkg --force-not-root)
"${dpkg[@]}" --root="$root" --log=/dev/null --force-depends -i "$deb" > "$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; exit 1; }

share=$root/usr/share
check "the menu entry is valid" desktop-file-validate "$share/applications/tarvina.desktop"
check "the AppStream metadata is valid" appstreamcli validate --no-net "$share/metainfo/org.tarvina.tarvina.metainfo.xml"
check "the manual page formats without warnings" bash -c "
    out=\$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        '$share/man/man1/tarvina.1.gz' 2>&1 >/dev/null); [ -z \"\$out\" ] || { echo \"\$out\"; false; }"
check "the key pictures are where the program looks" test -r "$root/usr/lib/tarvina/Images/2a.jpg"
for size in 64 128 256; do
    check "the ${size}px icon is ${size}px" \
        test "$(identify -format %wx%h "$share/icons/hicolor/${size}x${size}/apps/tarvina.png")" = "${size}x${size}"
done

# Checks that the deck plays a tone of the given frequency within a few seconds.
hears() {  # description frequency
    local level=-120 freq=0
    if await_sound 5; then read -r level freq < <(listen 0.5); else cat "$work/player.log"; fi
    echo "$1: ${level} dB, ${freq} Hz"
    check "$1" awk -v f="$freq" -v l="$level" -v want="$2" \
        'BEGIN{exit !(f > want - 40 && f < want + 40 && l > -40)}'
}
stop_player() { kill "$player_pid"; wait "$player_pid" 2>/dev/null || true; player_pid=; }

# As root the program's folder can be written, and still the installed copy's playlist is the
# user's own.
export XDG_CONFIG_HOME=$work/config
# start_player starts $work/tarvina: here a link to the installed /usr/bin/tarvina, itself a link.
ln -sfn "$root/usr/bin/tarvina" "$work/tarvina"
tone "$work/named.wav" 6 440
launch_args=("$work/named.wav")
start_player
hears "the installed tarvina FILE plays the file" 440
stop_player

mkdir -p "$XDG_CONFIG_HOME/tarvina"
tone "$work/listed.wav" 6 880
printf '%s\r\n' "$work/listed.wav" > "$XDG_CONFIG_HOME/tarvina/PlList.dubrel"
launch_args=()
start_player
press_key 0
sleep 0.6
dblclick 248 252
hears "the installed copy plays the playlist kept in \$XDG_CONFIG_HOME/tarvina/" 880
shot package-installed
stop_player
check "no playlist beside the installed program" \
    bash -c "! ls '$root/usr/lib/tarvina' | grep -qi pllist"

"${dpkg[@]}" --root="$root" --log=/dev/null -r tarvina > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg*' -not -path ./var -not -path ./var/lib)
check "dpkg -r leaves nothing behind" test -z "$left"
[ -z "$left" ] || echo "$left"
exit $failed
