#!/usr/bin/env bash
# The deck against other players on this machine, as a user has them: every player plays to the
# same PulseAudio server (a null sink of the benchmark's own, a silent stream keeping its latency
# low) by its own sound-server output, and the first sample is taken from the sink's monitor the
# same way for all. Each figure has its peer measured in the same run on the same generated media,
# as medians of RUNS rounds in which the players take turns (a busy spell of the machine falls on
# all of them):
#   - `tarvina FILE` (what "Open with" does) -> first sample, against `audacious FILE` with its
#     window (target <= 0.8);
#   - peak memory (VmHWM) 5 s after those launches, against audacious (target <= 1.2);
#   - double-click on an MP3 entry of a freshly started deck -> first sample, against
#     gst-play-1.0 from its launch to its first sample (target <= 0.8);
#   - launch -> window on screen with 100 000 entries in the playlist, against the deck with an
#     empty one (target <= 1.5), and audacious's launch -> window for scale;
#   - with a window manager: back from full screen to the window, a click on the bar's button
#     against mpv's "f" key (target <= 1.0);
#   - a click on the position bar of a playing file -> the sought sound heard (the deck alone:
#     its figure is kept from getting worse; 13 ms when it was set).
# (CPU while playing is measured side by side with the peers: bench/side_by_side_cpu.sh.)
#   bench/peers.sh APP_DIR [RUNS]    inside a display (scripts/bench.sh gives one)
#   PEER_ROWS="open click window back seek" picks the groups of rows (all by default).
# APP_DIR holds the program and its Images, as a user has it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_lib.sh"
app=${1:?usage: peers.sh APP_DIR [RUNS]}
runs=${2:-5}
rows=" ${PEER_ROWS:-open click window back seek} "
want() { [[ $rows == *" $1 "* ]]; }
start_work tarvina-peers
start_sound_server
touch "$work"/{deck_open,aud_open,deck_click,gst_launch,win_empty,win_big,win_aud,deck_back,mpv_back,deck_seek}

make_song60 "$work/song60.mp3"
# 30 s of silence, then 30 s of a tone: a seek past the middle is heard at once.
if want seek; then
    sox -n -r 44100 -c 2 -b 16 "$work/seek60.wav" synth 30 sine 440 vol 0 : synth 30 sine 440 vol 0.5
fi
make_clip "$work/clip640.mov" 640 480 750 1200
# 100 000 existing files in 100 folders, named as songs are.
if want window; then
    for a in $(seq 0 99); do
        mkdir -p "$work/music/album$a"
        (cd "$work/music/album$a" && seq -f "%06g - песня номер $a.mp3" $((a * 1000)) $((a * 1000 + 999)) |
            xargs -d '\n' touch)
    done
    find "$work/music" -type f | sort | sed 's/$/\r/' > "$work/big.dubrel"
fi

# audacious with its own settings and its sound-server output.
aud_home=$work/audacious-config
mkdir -p "$aud_home"
XDG_CONFIG_HOME=$aud_home timeout 3 audacious -H >/dev/null 2>&1 || true
registry=$aud_home/audacious/plugin-registry
if [ -f "$registry" ]; then
    awk '{ l[NR] = $0 } END { for (i = 1; i <= NR; i++) {
            if (l[i] ~ /^enabled / && l[i + 1] ~ /^output /) print (l[i + 1] ~ /pulse_audio/ ? "enabled 1" : "enabled 0")
            else print l[i] } }' "$registry" > "$registry.new" && mv "$registry.new" "$registry"
fi

stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
sleep_until() { awk -v t="$1" -v n="$(now_ms)" 'BEGIN { d = (t - n) / 1000; printf "%.3f", (d > 0 ? d : 0) }'; }

# A player launched with the file, as "Open with" does: launch -> first sample, and its VmHWM
# 5 s after the launch. Prints "ms kB".
open_with() {  # command...
    local t0 first pid
    arm_first_sound
    t0=$(now_ms)
    "$@" >> "$work/players.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    first=$(first_sample_at)
    sleep "$(sleep_until $((t0 + 5000)))"
    echo "${first:+$((first - t0))} $(peak_kb "$pid")"
    stop "$pid"
}

# The deck, freshly started, until its first sample after a double-click on the first entry.
deck_double_click() {
    printf '%s\r\n' "$work/song60.mp3" > "$app/PlList.dubrel"
    "$app/tarvina" >> "$work/deck.log" 2>&1 &
    local deck=$! win t0 first
    pids+=("$deck")
    win=$(wait_window "Тарвина-412") || { echo "the window did not appear"; cat "$work/deck.log"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$win")"
    sleep 1.5                                               # a user finds the deck
    xdotool mousemove $((X + 221)) $((Y + 427)) click 1    # opens the compartment
    sleep 0.8
    # The sink is watched before the first click: arming it between the two clicks could take
    # longer than a double-click under load, and the two clicks would then be two single ones.
    arm_first_sound
    xdotool mousemove $((X + 248)) $((Y + 252)) click 1    # the first entry: first click ...
    sleep 0.08
    t0=$(now_ms)
    xdotool click 1                                         # ... and the second
    first=$(first_sample_at)
    echo "${first:+$((first - t0))}"
    stop "$deck"
}
gst_play_launch() {
    local t0 first pid
    arm_first_sound
    t0=$(now_ms)
    gst-play-1.0 --no-interactive -q --audiosink=pulsesink "$work/song60.mp3" >/dev/null 2>&1 &
    pid=$!
    pids+=("$pid")
    first=$(first_sample_at)
    echo "${first:+$((first - t0))}"
    stop "$pid"
}
# Launch -> the window on screen (xdotool search --onlyvisible).
to_window() {  # window name, command...
    local name=$1 t0 t1 pid
    shift
    t0=$(now_ms)
    "$@" >> "$work/players.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    wait_window "$name" >/dev/null || { echo "no window: $*" >&2; stop "$pid"; echo; return; }
    t1=$(now_ms)
    sleep 1
    stop "$pid"
    echo $((t1 - t0))
}

for round in $(seq "$runs"); do
    rm -f "$app/PlList.dubrel"
    if want open; then
        open_with "$app/tarvina" "$work/song60.mp3" >> "$work/deck_open"
        XDG_CONFIG_HOME=$aud_home open_with audacious "$work/song60.mp3" >> "$work/aud_open"
    fi
    if want click; then
        deck_double_click >> "$work/deck_click"
        gst_play_launch >> "$work/gst_launch"
    fi
    rm -f "$app/PlList.dubrel"
    if want window; then
        to_window "Тарвина-412" "$app/tarvina" >> "$work/win_empty"
        cp "$work/big.dubrel" "$app/PlList.dubrel"
        to_window "Тарвина-412" "$app/tarvina" >> "$work/win_big"
        XDG_CONFIG_HOME=$aud_home to_window "Audacious" audacious >> "$work/win_aud"
    fi
    say "round $round: open with: deck $(tail -1 "$work/deck_open") (ms, kB)," \
        "audacious $(tail -1 "$work/aud_open"); double-click $(tail -1 "$work/deck_click") ms," \
        "gst-play-1.0 $(tail -1 "$work/gst_launch") ms; window: empty $(tail -1 "$work/win_empty")," \
        "100 000 $(tail -1 "$work/win_big"), audacious $(tail -1 "$work/win_aud") ms"
done
rm -f "$app/PlList.dubrel"

# Back from full screen, with a window manager as a desktop has one.
wm=
if want back; then
    openbox > "$work/openbox.log" 2>&1 &
    wm=$!
    pids+=("$wm")
    sleep 0.5
fi
# Watches the window from a connection of its own (bench/window_back.py) until it is viewable at
# the width it must have (0: any narrower than the screen); the time then goes to the given file.
watch_windowed() {  # window id, width, file
    : > "$3"; : > "$work/watch_ready"
    python3 "$here/window_back.py" "$1" "$2" > "$3" 2> "$work/watch_ready" &
    pids+=($!)
    for _ in $(seq 1000); do [ -s "$work/watch_ready" ] && return; sleep 0.005; done
}
until_windowed() {  # file the watcher writes to
    for _ in $(seq 1000); do [ -s "$1" ] && { cat "$1"; return; }; sleep 0.005; done
}
deck_back() {
    local deck win t0 t1
    deck_full_screen_on "$work/clip640.mov"
    xdotool mousemove 72 10                                 # "Обычный экран" on the bar
    watch_windowed "$win" 502 "$work/back_at"
    t0=$(now_ms)
    xdotool click 1
    t1=$(until_windowed "$work/back_at")
    echo "${t1:+$((t1 - t0))}"
    stop "$deck"
}
mpv_back() {
    mpv --no-terminal --ao=pulse --fs --loop "$work/clip640.mov" >> "$work/players.log" 2>&1 &
    local pid=$! win t0 t1
    pids+=("$pid")
    win=$(wait_window "mpv") || { echo "mpv's window did not appear"; exit 1; }
    sleep 3
    watch_windowed "$win" 0 "$work/back_at"
    t0=$(now_ms)
    xdotool key --window "$win" f
    t1=$(until_windowed "$work/back_at")
    echo "${t1:+$((t1 - t0))}"
    stop "$pid"
}
for round in $(seq "$runs"); do
    want back || break
    deck_back >> "$work/deck_back"
    mpv_back >> "$work/mpv_back"
    say "round $round: back from full screen: deck $(tail -1 "$work/deck_back") ms, mpv $(tail -1 "$work/mpv_back") ms"
done
rm -f "$app/PlList.dubrel"
[ -z "$wm" ] || stop "$wm"

# The deck playing the silent half; a click on the bar past its middle, to the tone heard (louder
# than the dither the deck's converter puts on silence).
deck_seek() {
    local deck win t0 first
    deck_playing_on "$work/seek60.wav"
    sleep 2
    arm_first_sound 300
    xdotool mousemove $((X + 392)) $((Y + 463))
    t0=$(now_ms)
    xdotool click 1
    first=$(first_sample_at)
    echo "${first:+$((first - t0))}"
    stop "$deck"
}
for round in $(seq "$runs"); do
    want seek || break
    deck_seek >> "$work/deck_seek"
    say "round $round: click on the bar to the sought sound: deck $(tail -1 "$work/deck_seek") ms"
done
rm -f "$app/PlList.dubrel"

figure() {  # name deck peer target unit
    say "$1: deck $2 $5, peer $3 $5; RATIO $(ratio "$2" "$3") (target <= $4)"
}
col() { [ -f "$2" ] || return 0; awk -v c="$1" 'NF >= c { print $c }' "$2" | median; }
figure "tarvina FILE to first sample (audacious FILE, with its window)" \
    "$(col 1 "$work/deck_open")" "$(col 1 "$work/aud_open")" 0.8 ms
figure "VmHWM 5 s after that launch (audacious)" \
    "$(col 2 "$work/deck_open")" "$(col 2 "$work/aud_open")" 1.2 kB
figure "double-click to first sample (gst-play-1.0: launch to first sample)" \
    "$(col 1 "$work/deck_click")" "$(col 1 "$work/gst_launch")" 0.8 ms
figure "launch to window, 100 000 entries (the deck with an empty list)" \
    "$(col 1 "$work/win_big")" "$(col 1 "$work/win_empty")" 1.5 ms
figure "launch to window, empty list (audacious)" \
    "$(col 1 "$work/win_empty")" "$(col 1 "$work/win_aud")" 1.0 ms
figure "back from full screen to the window (mpv)" \
    "$(col 1 "$work/deck_back")" "$(col 1 "$work/mpv_back")" 1.0 ms
if want seek; then
    say "click on the position bar to the sought sound heard: deck $(col 1 "$work/deck_seek") ms" \
        "(the deck alone: not to get worse than 13 ms)"
fi
say "  medians of $runs rounds on a PulseAudio null sink; reproduce: bench/peers.sh APP_DIR $runs" \
    "(inside scripts/with_xvfb.sh)"
