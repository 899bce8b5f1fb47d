#!/usr/bin/env bash
# Every kind the open dialog offers, played in the real window: a 440 Hz tone is heard from each
# (MP3 with and without a Xing header, MP2, MPEG, AVI, MOV, WAV), and the video kinds show a picture.
. "$(dirname "$0")/common.sh"

# Four seconds each: every file starts one second in, and the measurement must end before the
# file does (a single entry starts again at its end, which truncates the capture).
sh "$(dirname "$0")/../fixtures/make_media.sh" "$work/media" 4 > "$work/make_media.log" 2>&1
for f in tone_xing.mp3 tone_plain.mp3 tone.mp2 clip.mpg clip.avi clip.mov tone.wav; do
    printf '%s\r\n' "$work/media/$f" > "$work/PlList.dubrel"
    start_player
    press_key 0
    sleep 0.6
    dblclick 248 252
    await_sound 4 || { echo "$f: no sound after 4 s; the player said:"; cat "$work/player.log"; }
    read -r level freq < <(listen 0.5)
    echo "$f: ${level} dB, ${freq} Hz"
    check "$f is heard at 440 Hz" awk -v f="$freq" -v l="$level" 'BEGIN{exit !(f > 400 && f < 480 && l > -40)}'
    case $f in clip.*)
        shot "kind-$f"
        panel=$(convert "$shots/kind-$f.png" -format "%[pixel:p{$((win_x + 148 + 20)),$((win_y + 6 + 20))}]" info:)
        check "$f shows its picture in the panel" test "$panel" != "srgb(64,64,64)" ;;
    esac
    kill "$player_pid"
    sleep 0.5
    player_pid=
done
exit $failed
