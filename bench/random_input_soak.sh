#!/usr/bin/env bash
# Random input over the real window for a long while, as a restless user gives it: clicks, double
# clicks, drags and wheel turns over the keys, wheels, bars, cassette and playlist, the full-screen
# button and the bar of the full screen, and key presses, while a mixed playlist of sound and video
# plays on. The program's resident memory, open files and threads are sampled every few seconds;
# what matters is the growth after the first minutes, printed as ratios of the end to minute 3.
#
#   bench/random_input_soak.sh BUILD [SECONDS] [SEED]
#
# Needs a display (scripts/bench.sh or scripts/with_xvfb.sh give one) with nothing else on it;
# starts openbox there. Never presses the red cross or the record key; a dialog or message box
# that the input opens is closed with Escape. INPUT_SOAK_WRAP (e.g. "heaptrack -o FILE") runs the
# program under a tool; INPUT_SOAK_SAMPLES keeps the samples (seconds, resident and anonymous kB, open files,
# threads) there.
set -euo pipefail

build=$(cd "${1:?usage: random_input_soak.sh BUILD [SECONDS] [SEED]}" && pwd)
seconds=${2:-330}
seed=${3:-$$}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/tarvina-input-soak.XXXXXX)
player=
sampler=
wm=
cleanup() {
    [ -n "$sampler" ] && kill "$sampler" 2>/dev/null || true
    [ -n "$player" ] && kill "$player" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$player" ] && wait "$player" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Five-second files, so that auto-advance loads a new one every few seconds besides the user's.
"$here/tests/fixtures/make_media.sh" "$work/media" 5 >/dev/null 2>&1
app=$work/app
mkdir -p "$app"
cp "$build/tarvina" "$app/"
cp -r "$build/Images" "$app/"
for f in clip.avi tone.wav clip.mpg tone_xing.mp3 clip.mov tone.mp2 tone_plain.mp3; do
    printf '%s\r\n' "$work/media/$f"
done > "$app/PlList.dubrel"
cp "$app/PlList.dubrel" "$work/playlist.saved"

openbox > "$work/openbox.log" 2>&1 &
wm=$!
sleep 0.5
export TARVINA_AUDIO_SINK="fakesink sync=true"
# shellcheck disable=SC2086 # the wrapper is a command line of its own
${INPUT_SOAK_WRAP:-} "$app/tarvina" > "$work/player.log" 2>&1 &
player=$!
win=
for _ in $(seq 600); do
    win=$(xdotool search --onlyvisible --name "Тарвина-412" 2>/dev/null | head -1) || true
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "the window did not appear"; cat "$work/player.log"; exit 1; }
# The program itself, not a wrapper in front of it.
pid=$(xdotool getwindowpid "$win")

samples=${INPUT_SOAK_SAMPLES:-$work/samples}
: > "$samples"
t0=$(date +%s)
# What the open files and the threads are, counted by kind (numbers in names folded).
census() {
    ls -l "/proc/$pid/fd" 2>/dev/null | awk 'NR > 1 { print $NF }' | sed 's/[0-9]\+/N/g' |
        sort | uniq -c | sed 's/^/    fd /'
    cat /proc/"$pid"/task/*/comm 2>/dev/null | sed 's/[0-9]\+/N/g' | sort | uniq -c |
        sed 's/^/    thread /'
}
(
    at3=
    while kill -0 "$pid" 2>/dev/null; do
        status=$(cat "/proc/$pid/status" 2>/dev/null) || break
        fds=$(ls "/proc/$pid/fd" 2>/dev/null | wc -l)
        t=$(($(date +%s) - t0))
        awk -v t="$t" -v fds="$fds" '/^VmRSS/ { r = $2 } /^RssAnon/ { a = $2 } /^Threads/ { n = $2 }
            END { print t, r, a, fds, n }' <<< "$status" >> "$samples"
        if [ -z "$at3" ] && [ "$t" -ge 180 ]; then at3=1; census > "$work/census3"; fi
        census > "$work/census.last"
        sleep 5
    done
) &
sampler=$!

RANDOM=$seed
# No command substitution below: a subshell would draw from a generator of its own.
rnd() { R=$(($1 + RANDOM % ($2 - $1 + 1))); }  # from to -> R
X=0 Y=0 WIDTH=0 HEIGHT=0
geometry() { eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null)"; }
# Window points the input never touches: the red cross and the record key. Both lie on the deck
# at the same place whether or not the window covers the screen.
forbidden() {  # x y
    { [ "$1" -ge 462 ] && [ "$1" -le 506 ] && [ "$2" -le 34 ]; } ||
        { [ "$1" -ge 238 ] && [ "$1" -le 292 ] && [ "$2" -ge 386 ] && [ "$2" -le 462 ]; }
}
key_x=(221 311 355 399 443 487)
bar_x=(16 44 72)
wheel_x=(48 140 95)
# A point of one of the places a user goes for, in window coordinates -> TX TY.
target() {
    while :; do
        rnd 0 9
        case $R in
            0) rnd 0 $((WIDTH - 1)); TX=$R; rnd 0 $((HEIGHT - 1)); TY=$R ;;  # anywhere
            1 | 2) rnd 0 5; TX=${key_x[R]}; rnd -16 16; TX=$((TX + R)); rnd 400 455; TY=$R ;;
            3) rnd 212 495; TX=$R; rnd 250 360; TY=$R ;;                   # playlist, cassette
            4) rnd 184 505; TX=$R; rnd 188 244; TY=$R ;;                   # the open holder
            5) rnd 206 499; TX=$R; rnd 458 468; TY=$R ;;                   # the deck's bar
            6) rnd 436 460; TX=$R; rnd 5 25; TY=$R ;;                      # full screen
            7) rnd 0 2; TX=${bar_x[R]}; rnd -8 8; TX=$((TX + R)); rnd 3 18; TY=$R ;;  # its bar
            8) rnd 152 490; TX=$R; rnd 2 20; TY=$R ;;                      # and its slider
            9) rnd 0 2; local i=$R                                         # the wheels
                rnd -8 8; TX=$((wheel_x[i] + R))
                if [ "$i" -eq 2 ]; then rnd 421 437; else rnd 345 400; fi; TY=$R ;;
        esac
        [ "$TX" -lt "$WIDTH" ] && [ "$TY" -lt "$HEIGHT" ] && ! forbidden "$TX" "$TY" && break
    done
}
keys=(space Return Tab Up Down Left Right Page_Up Page_Down Home End Escape a z 1 Delete BackSpace)
# Dialogs and boxes the input opened: Escape closes Qt's file dialog and its message boxes.
close_others() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$w" = "$win" ] && continue
        xdotool key --window "$w" Escape 2>/dev/null || true
    done
}
actions=0
end=$((t0 + seconds))
while [ "$(date +%s)" -lt "$end" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended by itself after $actions actions"; break; }
    geometry || true
    # A drag of the deck may take it off the screen; put it back where the input can reach it.
    if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || { [ "$WIDTH" -lt 1000 ] && { [ "$X" -gt 500 ] || [ "$Y" -gt 290 ]; }; }; then
        xdotool windowmove "$win" 100 100 2>/dev/null || true
        geometry || true
    fi
    target
    x=$TX y=$TY
    xdotool mousemove $((X + x)) $((Y + y)) 2>/dev/null || true
    rnd 0 9
    case $R in
        0 | 1 | 2) xdotool click 1 ;;
        3 | 4) xdotool click --repeat 2 --delay 60 1 ;;
        5 | 6) # a drag in a few steps, ending on a point that is not forbidden
            target
            xdotool mousedown 1
            for s in 1 2 3 4; do
                xdotool mousemove $((X + x + (TX - x) * s / 4)) $((Y + y + (TY - y) * s / 4))
                sleep 0.02
            done
            xdotool mouseup 1 ;;
        7 | 8) rnd 1 8; n=$R; rnd 4 5; xdotool click --repeat "$n" --delay 30 "$R" ;;  # wheel
        9) rnd 0 $((${#keys[@]} - 1)); xdotool key "${keys[R]}" ;;
    esac 2>/dev/null || true
    actions=$((actions + 1))
    [ $((actions % 10)) -eq 0 ] && close_others
    rnd 1 9
    sleep "0.0$R"
done
alive=yes
kill -0 "$pid" 2>/dev/null || alive=no
sleep 1
kill "$sampler" 2>/dev/null || true
sampler=

echo "random input: $actions actions over ${seconds} s, seed $seed, program still running: $alive"
echo "samples (seconds rss_kB anon_kB fds threads), one a minute:"
awk '$1 >= next_t { print "  " $0; next_t = $1 + 60 }' next_t=0 "$samples"
echo "  $(tail -1 "$samples") (last)"
# Loading a file starts threads and opens files for a moment: each figure is the median of its
# own over the minute around minute 3 and over the last minute.
median_of() {  # column from to
    awk -v c="$1" -v a="$2" -v b="$3" '$1 >= a && $1 <= b { print $c }' "$samples" | sort -n |
        awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}
last_t=$(tail -1 "$samples" | cut -d' ' -f1)
if [ "${last_t:-0}" -ge 240 ]; then
    from=$((last_t - 60))
    for c in 2 3 4 5; do
        m3[c]=$(median_of "$c" 150 210)
        me[c]=$(median_of "$c" "$from" "$last_t")
    done
    awk -v r3="${m3[2]}" -v a3="${m3[3]}" -v f3="${m3[4]}" -v t3="${m3[5]}" \
        -v re="${me[2]}" -v ae="${me[3]}" -v fe="${me[4]}" -v te="${me[5]}" 'BEGIN {
        printf "medians around minute 3: rss %d kB (anonymous %d kB), fds %d, threads %d\n", r3, a3, f3, t3
        printf "medians over the last minute: rss %d kB (anonymous %d kB), fds %d, threads %d\n", re, ae, fe, te
        printf "RATIO rss last minute / minute 3 (target 1.0): %.3f\n", re / r3
        printf "RATIO anonymous memory: %.3f, fds: %.3f, threads: %.3f\n", ae / a3, fe / f3, te / t3 }'
    echo "  open files and threads at minute 3:"
    cat "$work/census3" 2>/dev/null || true
    echo "  and at the end:"
    cat "$work/census.last" 2>/dev/null || true
else
    echo "too short for the growth after minute 3 (at least 240 s)"
fi
echo "GStreamer or GLib criticals printed: $(grep -c CRITICAL "$work/player.log" || true)"
[ "$alive" = yes ]
