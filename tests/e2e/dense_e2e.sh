#!/usr/bin/env bash
# The deck on a screen of twice the density (X11, Qt scaling the window by 2): a piano key and the
# volume wheel are drawn in the screen's own pixels, not the 1x picture enlarged. Each is compared
# with the 1x window's same area enlarged pixel by pixel (blocky) and enlarged smoothly (soft):
# it must differ from the blocky one and be at least as sharp as the soft one.

# A screen large enough for the doubled window, of its own.
if [ -z "${TARVINA_DENSE_SCREEN:-}" ]; then
    TARVINA_DENSE_SCREEN=1 TARVINA_XVFB_SCREEN=1100x1000x24 \
        exec "$(dirname "$0")/../../scripts/with_xvfb.sh" bash "$0" "$@"
fi
. "$(dirname "$0")/common.sh"

# Window coordinates of what is compared (logical pixels): the play key, the volume wheel.
areas=("key 376 394 47 67" "wheel 38 342 20 64")

rmse() { { /usr/bin/compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed "s/.*(\(.*\))/\1/"; }
take() {  # scale
    QT_SCALE_FACTOR=$1 start_player
    xdotool mousemove 0 0
    # The window has settled once two shots in a row are the same.
    shot "dense-$1x"
    for _ in $(seq 25); do
        sleep 0.2
        cp "$shots/dense-$1x.png" "$work/previous.png"
        shot "dense-$1x"
        [ "$(rmse "$shots/dense-$1x.png" "$work/previous.png")" = 0 ] && break
    done
    for a in "${areas[@]}"; do
        read -r name x y w h <<< "$a"
        /usr/bin/convert "$shots/dense-$1x.png" -crop "$((w * $1))x$((h * $1))+$((win_x + x * $1))+$((win_y + y * $1))" \
            +repage "$work/$name-$1x.png"
    done
    kill "$player_pid"; wait "$player_pid" 2>/dev/null || true
    player_pid=
}
take 1
take 2

# Mean gradient: how much detail a picture holds from pixel to pixel.
detail() { /usr/bin/convert "$1" -colorspace gray -morphology edge diamond:1 -format '%[fx:mean]' info:; }
for a in "${areas[@]}"; do
    read -r name _ <<< "$a"
    /usr/bin/convert "$work/$name-1x.png" -filter point -resize 200% "$work/$name-blocky.png"
    /usr/bin/convert "$work/$name-1x.png" -filter triangle -resize 200% "$work/$name-soft.png"
    cp "$work/$name-2x.png" "$work/$name-blocky.png" "$work/$name-soft.png" "$shots/" 2>/dev/null || true
    to_blocky=$(rmse "$work/$name-2x.png" "$work/$name-blocky.png")
    sharp=$(detail "$work/$name-2x.png") soft=$(detail "$work/$name-soft.png")
    echo "$name: off the blocky enlargement by $to_blocky; detail $sharp (soft enlargement $soft)"
    check "the $name at 2x is not the 1x picture enlarged pixel by pixel" \
        awk -v d="$to_blocky" 'BEGIN{exit !(d > 0.02)}'
    check "the $name at 2x is at least as sharp as the 1x picture enlarged smoothly" \
        awk -v a="$sharp" -v b="$soft" 'BEGIN{exit !(a >= b)}'
done
exit $failed
