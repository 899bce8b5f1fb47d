#!/usr/bin/env bash
# With a window manager: a video on the deck's panel, full screen with the bar at the top and back,
# and the deck dragged to another place.
. "$(dirname "$0")/common.sh"

start_wm
gst-launch-1.0 -q videotestsrc num-buffers=250 pattern=smpte ! \
    video/x-raw,width=320,height=240,framerate=25/1 ! jpegenc ! avimux name=mux ! \
    filesink location="$work/clip.avi" \
    audiotestsrc num-buffers=430 freq=440 ! audioconvert ! audio/x-raw,format=S16LE,channels=2 ! mux.
printf '%s\r\n' "$work/clip.avi" > "$work/PlList.dubrel"

start_player
press_key 0
sleep 0.6
dblclick 248 252
colour_at() { convert "$shots/$1.png" -format "%[pixel:p{$2,$3}]" info:; }
# The panel lies at (148, 6) on the window, 240 x 180: the test picture is not the panel's grey.
panel_shows_video() {
    shot video-panel
    panel=$(colour_at video-panel $((win_x + 148 + 120)) $((win_y + 6 + 60)))
    [ -n "$panel" ] && [ "$panel" != "srgb(64,64,64)" ]
}
check "the video shows in the deck's panel" within 5 panel_shows_video
echo "panel centre: $panel"

click 448 14              # full screen
covers_screen() { read_geometry; [ "$WIDTH" -ge 1024 ] && [ "$HEIGHT" -ge 760 ]; }
check "the window covers the screen" within 5 covers_screen
echo "full screen window: ${WIDTH}x${HEIGHT} at ${X},${Y}"
# The picture follows the window's new size on the next frames.
fills_screen() {
    shot video-fullscreen
    middle=$(colour_at video-fullscreen 300 300)
    [ -n "$middle" ] && [ "$middle" != "srgb(0,0,0)" ] && [ "$middle" != "srgb(128,128,128)" ]
}
check "the picture fills the screen below it" within 5 fills_screen
bar=$(colour_at video-fullscreen 120 8)
echo "bar: $bar, picture: $middle"
check "the black bar runs along the top" test "$bar" = "srgb(0,0,0)"

xdotool mousemove 72 10 click 1   # "Обычный экран" on the bar
deck_sized() { read_geometry; [ "$WIDTH" -eq 502 ] && [ "$HEIGHT" -eq 469 ]; }
check "back to the deck's size" within 5 deck_sized
echo "back: ${WIDTH}x${HEIGHT} at ${X},${Y}"
shot video-back

# Drag the deck by its speaker grille.
before_x=$X before_y=$Y
xdotool mousemove $((X + 60)) $((Y + 60)) mousedown 1
sleep 0.2
for i in $(seq 1 10); do xdotool mousemove $((X + 60 + i * 8)) $((Y + 60 + i * 5)); sleep 0.03; done
xdotool mouseup 1
moved() { read_geometry; [ "$X" -gt $((before_x + 40)) ] && [ "$Y" -gt $((before_y + 20)) ]; }
check "dragging the deck moves the window" within 3 moved
echo "dragged from ${before_x},${before_y} to ${X},${Y}"
exit $failed
