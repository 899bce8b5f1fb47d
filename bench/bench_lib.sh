# Helpers the benchmark scripts share; sourced, not run.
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
