#!/usr/bin/env bash
# With a window manager: a video on the deck's panel, full screen with the bar at the top and back,
# and the deck dragged to another place.
. "$(dirname "$0")/common.sh"

openbox > "$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 0.5
gst-launch-1.0 -q videotestsrc num-buffers=250 pattern=smpte ! \
    video/x-raw,width=320,height=240,framerate=25/1 ! jpegenc ! avimux name=mux ! \
    filesink location="$work/clip.avi" \
    audiotestsrc num-buffers=430 freq=440 ! audioconvert ! audio/x-raw,format=S16LE,channels=2 ! mux.
printf '%s\r\n' "$work/clip.avi" > "$work/PlList.dubrel"

start_player
press_key 0
sleep 0.6
dblclick 248 252
sleep 1.5
shot video-panel
# The panel lies at (148, 6) on the window, 240 x 180: the test picture is not the panel's grey.
colour_at() { convert "$shots/$1.png" -format "%[pixel:p{$2,$3}]" info:; }
panel=$(colour_at video-panel $((win_x + 148 + 120)) $((win_y + 6 + 60)))
echo "panel centre: $panel"
check "the video shows in the deck's panel" test "$panel" != "srgb(64,64,64)"

click 448 14              # full screen
sleep 1.5
shot video-fullscreen
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "full screen window: ${WIDTH}x${HEIGHT} at ${X},${Y}"
check "the window covers the screen" test "$WIDTH" -ge 1024 -a "$HEIGHT" -ge 760
bar=$(colour_at video-fullscreen 120 8)
middle=$(colour_at video-fullscreen 300 300)
echo "bar: $bar, picture: $middle"
check "the black bar runs along the top" test "$bar" = "srgb(0,0,0)"
check "the picture fills the screen below it" test "$middle" != "srgb(0,0,0)" -a "$middle" != "srgb(128,128,128)"

xdotool mousemove 72 10 click 1   # "Обычный экран" on the bar
sleep 1.2
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "back: ${WIDTH}x${HEIGHT} at ${X},${Y}"
check "back to the deck's size" test "$WIDTH" -eq 502 -a "$HEIGHT" -eq 469
shot video-back

# Drag the deck by its speaker grille.
before_x=$X before_y=$Y
xdotool mousemove $((X + 60)) $((Y + 60)) mousedown 1
sleep 0.2
for i in $(seq 1 10); do xdotool mousemove $((X + 60 + i * 8)) $((Y + 60 + i * 5)); sleep 0.03; done
xdotool mouseup 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "dragged from ${before_x},${before_y} to ${X},${Y}"
check "dragging the deck moves the window" test "$X" -gt $((before_x + 40)) -a "$Y" -gt $((before_y + 20))
exit $failed
