#!/usr/bin/env bash
# The X server goes away while a video plays in the deck's panel: the deck must end with status 1,
# never by a signal, however the window's thread and the video sink's streaming thread meet the
# loss. Each round runs the deck on an X server of its own and kills that server.
. "$(dirname "$0")/common.sh"

rounds=${TARVINA_DISPLAY_LOSS_ROUNDS:-20}
gst-launch-1.0 -q videotestsrc num-buffers=500 pattern=ball ! \
    video/x-raw,width=640,height=480,framerate=25/1 ! x264enc speed-preset=ultrafast ! \
    h264parse ! mp4mux name=mux ! filesink location="$work/clip.mp4" \
    audiotestsrc num-buffers=860 freq=440 ! audioconvert ! avenc_aac ! mux.
[ -s "$work/clip.mp4" ] || { echo "no clip"; exit 1; }

statuses=()
for round in $(seq "$rounds"); do
    # The server picks a free number itself and names it once it takes clients; without
    # -noreset it starts afresh when the window search's client leaves, and a deck connecting
    # at that moment is refused before it has a window to lose.
    : > "$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" > /dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
    num=$(tr -dc 0-9 < "$work/display")
    [ -n "$num" ] || { echo "  round $round: no X server"; kill "$xvfb"; statuses+=(none); continue; }
    DISPLAY=":$num" "$work/tarvina" "$work/clip.mp4" > "$work/round.log" 2>&1 &
    deck=$!
    # Until the picture is drawn (the window is there and a second of play has passed); a
    # sanitizer build on a busy machine can take seconds to get there.
    for _ in $(seq 600); do
        DISPLAY=":$num" xdotool search --all --onlyvisible --pid "$deck" --name "Тарвина-412" \
            > /dev/null 2>&1 && break
        sleep 0.05
    done
    sleep "0.$((5 + RANDOM % 5))"
    kill -9 "$xvfb"
    status=0
    wait "$deck" || status=$?
    wait "$xvfb" 2> /dev/null || true
    statuses+=("$status")
    if [ "$status" != 1 ]; then
        echo "  round $round: status $status"
        tail -5 "$work/round.log"
    fi
done
echo "  (statuses: ${statuses[*]})"
all_one() { for s in "${statuses[@]}"; do [ "$s" = 1 ] || return 1; done; }
check "the deck ended with status 1 in each of $rounds rounds" all_one
exit $failed
