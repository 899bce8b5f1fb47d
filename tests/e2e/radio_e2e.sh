#!/usr/bin/env bash
# Addresses on a server of the test's own (127.0.0.1): a station from the command line plays with
# its changing title on the desktop's controls, a file on a server from a second launch plays
# with its length, a tagged song shows its tags and cover, and a server that refuses or stays
# silent is passed over while the deck keeps answering.
. "$(dirname "$0")/common.sh"

export XDG_CACHE_HOME=$work/cache
until_says() {  # wanted seconds command...
    local wanted=$1 seconds=$2; shift 2
    for _ in $(seq $((seconds * 10))); do [ "$("$@")" = "$wanted" ] && return 0; sleep 0.1; done
    echo "  (\"$*\" says \"$("$@")\", not \"$wanted\")"
    return 1
}
open_uri() {
    gdbus call --session -d org.mpris.MediaPlayer2.tarvina -o /org/mpris/MediaPlayer2 \
        -m org.mpris.MediaPlayer2.Player.OpenUri "$1" > /dev/null
}

tone "$work/tone.wav" 3 440
gst-launch-1.0 -q filesrc location="$work/tone.wav" ! wavparse ! audioconvert \
    ! lamemp3enc target=bitrate bitrate=128 cbr=true ! filesink location="$work/song.mp3"
gst-launch-1.0 -q filesrc location="$work/tone.wav" ! wavparse ! audioconvert ! lamemp3enc \
    ! taginject 'tags=title="Песня",artist="Группа",album="Альбом",track-number=(uint)3' \
    ! id3v2mux ! filesink location="$work/tagged.mp3"
convert -size 16x16 xc:orange "$work/cover.jpg"

coproc server { exec /usr/bin/python3 "$(dirname "$0")/../fixtures/radio_server.py" "$work/song.mp3"; }
read -r _ port _ refused <&"${server[0]}"
station=http://127.0.0.1:$port/radio

launch_args=("$station" "$work/tagged.mp3")
start_player
check "the station plays" until_says Playing 5 pc status
# A loaded machine (the whole suite side by side) may take a while to fill the buffer.
check "the station is heard" await_sound 15
check "its first title" until_says "Первая песня" 15 pc metadata xesam:title
shot radio-first-title
check "its next title, as it changes" until_says "Вторая песня" 8 pc metadata xesam:title
shot radio-second-title
check "no length" test -z "$(pc metadata mpris:length)"
# The titles come with the bytes, ahead of what is heard; on a loaded machine the position may
# still be short of 2 s when the second one arrives.
check "the position counts up" until_says yes 8 bash -c \
    "playerctl -p tarvina position 2>/dev/null | awk '{print (\$1 > 2) ? \"yes\" : \"no\"}'"
check "the address is its url" test "$(pc metadata xesam:url)" = "$station"

# A file on a server, from a second launch.
"$work/tarvina" "http://127.0.0.1:$port/song.mp3" > "$work/second.log" 2>&1
check "the file on the server plays" until_says "http://127.0.0.1:$port/song.mp3" 5 pc metadata xesam:title
check "with its length" until_says 3000000 5 bash -c \
    "playerctl -p tarvina metadata mpris:length 2>/dev/null | awk '{printf \"%d\", \$1 / 100000 + 0.5; print \"00000\"}'"
# (Each track's sink writes the capture afresh: its position tells that it plays.)
check "the file on the server plays on" until_says yes 5 bash -c \
    "playerctl -p tarvina position 2>/dev/null | awk '{print (\$1 > 0.5) ? \"yes\" : \"no\"}'"
# It ends, and the next entry (the first, the station) plays.
check "after its end the next entry" until_says "$station" 8 pc metadata xesam:url

# The tagged song: its tags and the cover beside it.
pc next
check "the tags' title" until_says "Песня" 5 pc metadata xesam:title
check "the tags' artist" until_says "Группа" 5 pc metadata xesam:artist
check "the tags' album" until_says "Альбом" 5 pc metadata xesam:album
check "the cover beside the file" until_says 0 5 bash -c \
    "cmp -s \"$work/cover.jpg\" \"\$(playerctl -p tarvina metadata mpris:artUrl 2>/dev/null | sed 's|^file://||')\"; echo \$?"
shot radio-tags

# A refused address, then a silent one: each is passed over, and the deck answers meanwhile.
answers_at_once() {  # the deck answers the bus within half a second, ten times over
    for _ in $(seq 10); do
        local t0=$(date +%s%N)
        pc status > /dev/null || return 1
        [ $(( ($(date +%s%N) - t0) / 1000000 )) -lt 500 ] || return 1
        sleep 0.2
    done
}
open_uri "http://127.0.0.1:$refused/radio"
sleep 0.5
shot radio-refused
check "a refused address is passed over" until_says "$station" 6 pc metadata xesam:url
open_uri "http://127.0.0.1:$port/silent"
check "the deck answers while a server is silent" answers_at_once
check "a silent server is passed over" until_says "$station" 12 pc metadata xesam:url
if [ "$failed" != 0 ]; then
    echo "the deck's log:"
    tail -20 "$work/player.log"
fi
exit $failed
