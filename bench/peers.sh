#!/usr/bin/env bash
# The deck against other players on this machine, each figure with its peer measured in the same
# run on the same generated media, as medians of RUNS rounds (the peers take turns with the deck,
# so that a busy spell of the machine falls on both):
#   - double-click on an MP3 entry of a freshly started deck -> first sample at the sound sink,
#     against gst-play-1.0 from its launch to its first sample (target <= 0.8);
#   - peak memory (VmHWM) after 4 s of that MP3, against audacious 4 s after its launch with the
#     file (target <= 1.2).
# (CPU while playing is measured side by side with the peer: bench/side_by_side_cpu.sh.)
# Both play into the same file sink, which writes each sample as it is played (a sound server's
# idle stream would add its own latency to the first sample).
#   bench/peers.sh APP_DIR [RUNS]    inside a display (scripts/bench.sh gives one)
# APP_DIR holds the program and its Images, as a user has it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_lib.sh"
app=${1:?usage: peers.sh APP_DIR [RUNS]}
runs=${2:-3}
start_work tarvina-peers

gst-launch-1.0 -q audiotestsrc wave=sine freq=440 volume=0.5 samplesperbuffer=1152 num-buffers=2297 \
    ! audio/x-raw,rate=44100,channels=2 ! lamemp3enc target=bitrate bitrate=192 cbr=true \
    ! filesink location="$work/song60.mp3"
capture=$work/capture.raw
sink="filesink location=$capture sync=true buffer-mode=unbuffered"

# audacious with its own settings: no sound server or card here, so SDL's timed dummy device.
export SDL_AUDIODRIVER=dummy
aud_home=$work/audacious-config
mkdir -p "$aud_home"
XDG_CONFIG_HOME=$aud_home timeout 3 audacious -H >/dev/null 2>&1 || true
registry=$aud_home/audacious/plugin-registry
if [ -f "$registry" ]; then
    awk '{ l[NR] = $0 } END { for (i = 1; i <= NR; i++) {
            if (l[i] ~ /^enabled / && l[i + 1] ~ /^output /) print (l[i + 1] ~ /sdlout/ ? "enabled 1" : "enabled 0")
            else print l[i] } }' "$registry" > "$registry.new" && mv "$registry.new" "$registry"
fi

# The deck, freshly started, until its first sample after a double-click on the first entry.
# Leaves $deck and $deck_ms (double-click to the first sample, or empty).
deck_first_sound() {  # media file
    printf '%s\r\n' "$1" > "$app/PlList.dubrel"
    : > "$capture"
    TARVINA_AUDIO_SINK=$sink "$app/tarvina" >> "$work/deck.log" 2>&1 &
    deck=$!
    pids+=("$deck")
    local win t0 first
    win=$(wait_window "Тарвина-412") || { echo "the window did not appear"; cat "$work/deck.log"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$win")"
    sleep 1.5                                               # a user finds the deck
    xdotool mousemove $((X + 221)) $((Y + 427)) click 1    # opens the compartment
    sleep 0.8
    xdotool mousemove $((X + 248)) $((Y + 252)) click 1    # the first entry: first click ...
    sleep 0.08
    # Watched from before the second click: xdotool returns only once the display has caught
    # up with the deck's repainting, which can be after the sound has begun.
    first_sample_ms "$capture" > "$work/first" &
    local watcher=$!
    t0=$(now_ms)
    xdotool click 1                                         # ... and the second
    wait "$watcher"
    first=$(cat "$work/first")
    deck_ms=${first:+$((first - t0))}
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
# gst-play-1.0 from its launch until its first sample; leaves $peer and $peer_ms.
peer_first_sound() {  # media file, extra options...
    local file=$1 t0 first
    shift
    : > "$capture"
    t0=$(now_ms)
    gst-play-1.0 --no-interactive -q --audiosink="$sink" "$@" "$file" >/dev/null 2>&1 &
    peer=$!
    pids+=("$peer")
    first=$(first_sample_ms "$capture")
    peer_ms=${first:+$((first - t0))}
}

for round in $(seq "$runs"); do
    deck_first_sound "$work/song60.mp3"
    sleep $(awk -v ms="${deck_ms:-0}" 'BEGIN { printf "%.3f", 4 - ms / 1000 }')
    echo "${deck_ms:-} $(peak_kb "$deck")" >> "$work/deck_mp3"
    stop "$deck"

    peer_first_sound "$work/song60.mp3"
    echo "${peer_ms:-}" >> "$work/peer_mp3"
    stop "$peer"

    XDG_CONFIG_HOME=$aud_home audacious "$work/song60.mp3" >/dev/null 2>&1 &
    aud=$!
    pids+=("$aud")
    sleep 4
    peak_kb "$aud" >> "$work/aud_kb"
    stop "$aud"
    say "round $round: deck $(tail -1 "$work/deck_mp3") (ms, kB); gst-play $(tail -1 "$work/peer_mp3") ms;" \
        "audacious $(tail -1 "$work/aud_kb") kB"
done

figure() {  # name deck peer target unit
    say "$1: deck $2 $5, peer $3 $5; RATIO $(ratio "$2" "$3") (target <= $4)"
}
d_ms=$(awk 'NF == 2 { print $1 }' "$work/deck_mp3" | median)
p_ms=$(awk 'NF == 1 { print $1 }' "$work/peer_mp3" | median)
d_kb=$(awk '{ print $NF }' "$work/deck_mp3" | median)
a_kb=$(median < "$work/aud_kb")
figure "double-click to first sample (gst-play-1.0: launch to first sample)" "$d_ms" "$p_ms" 0.8 ms
figure "VmHWM after 4 s of MP3 (audacious)" "$d_kb" "$a_kb" 1.2 kB
say "  medians of $runs rounds; reproduce: bench/peers.sh APP_DIR $runs (inside scripts/with_xvfb.sh)"
