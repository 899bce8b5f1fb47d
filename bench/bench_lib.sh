# Helpers the benchmark scripts share; sourced, not run.
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
hz=$(getconf CLK_TCK)
now_ms() { date +%s%3N; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Share of one core, in per cent, that the process uses over the given seconds.
cpu_percent() {  # pid seconds
    local a b
    a=$(cpu_ticks "$1"); sleep "$2"; b=$(cpu_ticks "$1")
    awk -v d=$((b - a)) -v s="$2" -v hz="$hz" 'BEGIN { printf "%.3f", 100 * d / hz / s }'
}
# The time the first sound reaches the file, or nothing within about 4 s.
first_sample_ms() {  # capture file
    for _ in $(seq 4000); do
        if [ -s "$1" ]; then now_ms; return; fi
        sleep 0.001
    done
}
peak_kb() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }
wait_window() {  # name -> prints the window id once it is shown
    for _ in $(seq 2000); do
        if w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$w" ]; then
            echo "$w"; return 0
        fi
        sleep 0.005
    done
    return 1
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
say() { printf '%s\n' "$*"; }
# A scratch folder in $work, removed at exit together with the processes listed in $pids.
start_work() {  # name
    work=$(mktemp -d "/tmp/$1.XXXXXX")
    pids=()
    trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
}
# Opens the compartment of the deck's window and double-clicks the playlist's first entry, as a
# user starts a file; leaves the window's place in X and Y.
play_first_entry() {  # window id
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + 221)) $((Y + 427)) click 1
    sleep 0.8
    xdotool mousemove $((X + 248)) $((Y + 252)) click --repeat 2 --delay 80 1
}
# Starts the deck on a list of that one file and plays it as a user does; leaves its process in
# deck and its window in win. A prefix (taskset ...) goes before it.
deck_playing_on() {  # file [prefix...]
    local file=$1
    shift
    printf '%s\r\n' "$file" > "$app/PlList.dubrel"
    "$@" "$app/tarvina" >> "$work/deck.log" 2>&1 &
    deck=$!
    pids+=("$deck")
    win=$(wait_window "Тарвина-412") || { echo "the window did not appear"; exit 1; }
    sleep 1.5
    play_first_entry "$win"
}
# The same, then full screen.
deck_full_screen_on() {  # file [prefix...]
    deck_playing_on "$@"
    sleep 1.5
    xdotool mousemove $((X + 448)) $((Y + 14)) click 1     # full screen
    sleep 1.5
}
# 60 s of a 440 Hz tone as a 192 kbit/s MP3.
make_song60() {  # file
    gst-launch-1.0 -q audiotestsrc wave=sine freq=440 volume=0.5 samplesperbuffer=1152 num-buffers=2297 \
        ! audio/x-raw,rate=44100,channels=2 ! lamemp3enc target=bitrate bitrate=192 cbr=true \
        ! filesink location="$1"
}
# A moving H.264 picture at 25 frames a second with a 440 Hz AAC sound as long as it.
make_clip() {  # file width height frames kbit/s
    local buffers=$((($4 * 44100 + 25 * 512) / (25 * 1024)))  # 1024 samples a buffer, rounded
    gst-launch-1.0 -q videotestsrc pattern=smpte horizontal-speed=3 num-buffers="$4" \
        ! video/x-raw,format=I420,width="$2",height="$3",framerate=25/1 \
        ! x264enc bitrate="$5" speed-preset=veryfast key-int-max=50 ! h264parse ! qtmux name=m \
        ! filesink location="$1" \
        audiotestsrc wave=sine freq=440 volume=0.5 num-buffers="$buffers" \
        ! audio/x-raw,rate=44100,channels=2 ! audioconvert ! avenc_aac ! aacparse ! m.
}
# A sound server of the benchmark's own, as a desktop has one: PulseAudio with a null sink, in a
# runtime folder under $work so that it meets no other server. A null sink idles with about 2 s
# of latency; a silent stream kept playing on it (20 ms) holds it low, as a desktop's sink
# usually is. Every player then plays to it by its own sound-server output.
start_sound_server() {
    export XDG_RUNTIME_DIR=$work/runtime PULSE_RUNTIME_PATH=$work/runtime/pulse
    export PULSE_STATE_PATH=$work/runtime/state
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
        --log-target=file:"$work/pulse.log" -L "module-native-protocol-unix auth-anonymous=1" \
        -L "module-null-sink sink_name=bench rate=44100 channels=2" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
    pactl info >/dev/null 2>&1 || { echo "the sound server did not start"; cat "$work/pulse.log"; exit 1; }
    pactl set-default-sink bench
    pacat --playback --device=bench --latency-msec=20 --raw --format=s16le --rate=44100 \
        --channels=2 < /dev/zero >/dev/null 2>&1 &
    pids+=($!)
}
# Records the sink's monitor from now on; first_sample_at then gives the wall time of the first
# sample that is not silence (or, given a level, louder than it). The same for every player.
arm_first_sound() {  # [level]
    : > "$work/first"; : > "$work/ready"
    parec --device=bench.monitor --latency-msec=5 --raw --format=s16le --rate=44100 --channels=2 \
        2>/dev/null | python3 "$bench_dir/first_sound.py" ${1:-} > "$work/first" 2> "$work/ready" &
    sound_watcher=$!
    for _ in $(seq 1000); do [ -s "$work/ready" ] && return; sleep 0.005; done
    echo "the sink's monitor gives nothing"; exit 1
}
first_sample_at() {  # -> the wall time in ms, or nothing within about 5 s
    for _ in $(seq 1000); do
        if [ -s "$work/first" ]; then cat "$work/first"; return; fi
        sleep 0.005
    done
    kill "$sound_watcher" 2>/dev/null || true
}
