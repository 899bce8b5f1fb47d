# Shared by the end-to-end scripts: a private copy of the program with its Images folder, media
# made on the spot, the window found and clicked like a person would, the sound captured to a file.
set -euo pipefail

build=${1:?build folder}
work=$(mktemp -d /tmp/tarvina-e2e.XXXXXX)
shots=${build}/e2e-shots
mkdir -p "$shots"
player_pid=
cleanup() {
    # Waited for: a deck still on the bus would take a later launch as a second one.
    if [ -n "$player_pid" ]; then
        kill "$player_pid" 2>/dev/null || true
        wait "$player_pid" 2>/dev/null || true
    fi
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cp "$build/tarvina" "$work/"
cp -r "$build/Images" "$work/"
capture=$work/capture.raw
export TARVINA_AUDIO_SINK="audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! filesink location=$capture sync=true"

tone() {  # file seconds frequency
    sox -n -r 44100 -c 2 -b 16 "$1" synth "$2" sine "$3" vol 0.5
}

launch_args=()  # what start_player passes to the program
start_player() {
    : > "$capture"
    # player_path, when set, is the only PATH the player sees (to hide the recorders, say).
    PATH=${player_path:-$PATH} "$work/tarvina" "${launch_args[@]}" > "$work/player.log" 2>&1 &
    player_pid=$!
    for _ in $(seq 100); do
        # This deck's own window, not one of another program left on the display.
        win=$(xdotool search --all --onlyvisible --pid "$player_pid" --name "Тарвина-412" 2>/dev/null |
            head -1) && [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "${win:-}" ] || { echo "the window did not appear"; cat "$work/player.log"; exit 1; }
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    win_x=$X win_y=$Y
}

# Clicks at window coordinates.
click() { xdotool mousemove $((win_x + $1)) $((win_y + $2)) click 1; }
dblclick() { xdotool mousemove $((win_x + $1)) $((win_y + $2)) click --repeat 2 --delay 80 1; }
# The piano keys' centres: eject, rewind, stop, play, fast forward, pause.
key_x=(221 311 355 399 443 487)
key_y=427
press_key() { click "${key_x[$1]}" $key_y; }

bytes_now() { stat -c %s "$capture"; }
# Copies the captured bytes between two offsets to seg.raw. No pipe: with the capture still growing,
# "tail | head" could end in SIGPIPE, which pipefail turned into a silent exit of the script.
segment() {  # from to
    dd if="$capture" of="$work/seg.raw" iflag=skip_bytes,count_bytes skip="$1" count=$(($2 - $1)) \
        bs=65536 status=none
}
# RMS level (dBFS) and rough frequency of the sound captured between two byte offsets.
measure() {  # from to -> "level freq"
    local from=$1 to=$2 len=$(( ($2 - $1) / 4 ))
    [ "$len" -gt 4410 ] || { echo "-120 0"; return; }
    segment "$from" "$to"
    # Level from sox; frequency from the zero crossings of the left channel.
    local level
    level=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/seg.raw" -n stat 2>&1 |
        awk '/RMS     amplitude/ {rms=$3} END {if (rms <= 0) print "-120"; else printf "%.1f\n", 20*log(rms)/log(10)}')
    local freq
    freq=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/seg.raw" -t dat - remix 1 2>/dev/null |
        awk '!/^;/ {v=$2; if (n++ && (v > 0) != (p > 0)) z++; p=v} END {if (n) printf "%d\n", z / 2 / (n / 44100); else print 0}')
    echo "$level $freq"
}
# Listens for a while and measures what was heard.
listen() {  # seconds
    local a b
    a=$(bytes_now); sleep "$1"; b=$(bytes_now)
    measure "$a" "$b"
}
# Waits (up to $1 seconds) until sound has begun to reach the capture file: a loaded machine may
# take longer than usual to preroll, and a measurement started before that hears only silence.
await_sound() {  # seconds
    local start
    start=$(bytes_now)
    for _ in $(seq $(( $1 * 20 ))); do
        [ $(( $(bytes_now) - start )) -gt 17640 ] && return 0
        sleep 0.05
    done
    return 1
}
# Runs the command again and again until it succeeds, for up to $1 seconds: what a script waits
# for comes sooner on an idle machine and later on a loaded one than any fixed pause.
within() {  # seconds command...
    local until
    until=$(( $(date +%s%3N) + $(awk -v s="$1" 'BEGIN{printf "%d", s * 1000}') ))
    shift
    while ! "$@"; do
        [ "$(date +%s%3N)" -lt "$until" ] || return 1
        sleep 0.1
    done
}
shot() { import -window root "$shots/$1.png"; }
# Starts openbox and waits until it manages the display.
start_wm() {
    openbox > "$work/openbox.log" 2>&1 &
    wm_pid=$!
    within 5 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        { echo "the window manager did not start"; cat "$work/openbox.log"; exit 1; }
}
# The window's place and size now, in X, Y, WIDTH and HEIGHT.
read_geometry() { eval "$(xdotool getwindowgeometry --shell "$win")"; }
check() {  # description condition...
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}
failed=0

# The deck as the desktop's media controls see it, and a wait (up to 5 s) until a command prints
# what is wanted.
pc() { playerctl -p tarvina "$@" 2>/dev/null; }
until_says() {  # wanted command...
    local wanted=$1; shift
    for _ in $(seq 50); do [ "$("$@")" = "$wanted" ] && return 0; sleep 0.1; done
    echo "  (\"$*\" says \"$("$@")\", not \"$wanted\")"
    return 1
}
