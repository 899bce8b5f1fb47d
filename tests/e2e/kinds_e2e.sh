#!/usr/bin/env bash
# The video kinds the open dialog offers, played in the real window: each shows its picture in the
# deck's panel and is heard at 440 Hz. That every kind renders, with its length and its sound, the
# engine's own table of kinds shows; the picture in the real window is what only a launch shows.
. "$(dirname "$0")/common.sh"

# Four seconds each: every file starts one second in, and the measurement must end before the
# file does (a single entry starts again at its end, which truncates the capture).
sh "$(dirname "$0")/../fixtures/make_media.sh" "$work/media" 4 > "$work/make_media.log" 2>&1
for f in clip.mpg clip.avi clip.mov; do
    printf '%s\r\n' "$work/media/$f" > "$work/PlList.dubrel"
    start_player
    press_key 0
    sleep 0.6
    dblclick 248 252
    await_sound 4 || { echo "$f: no sound after 4 s; the player said:"; cat "$work/player.log"; }
    read -r level freq < <(listen 0.5)
    echo "$f: ${level} dB, ${freq} Hz"
    check "$f is heard at 440 Hz" awk -v f="$freq" -v l="$level" 'BEGIN{exit !(f > 400 && f < 480 && l > -40)}'
    shot "kind-$f"
    panel=$(convert "$shots/kind-$f.png" -format "%[pixel:p{$((win_x + 148 + 20)),$((win_y + 6 + 20))}]" info:)
    check "$f shows its picture in the panel" test -n "$panel" -a "$panel" != "srgb(64,64,64)"
    kill "$player_pid"
    wait "$player_pid" 2>/dev/null || true
    player_pid=
done
exit $failed
