#!/usr/bin/env bash
# The deck under Wayland: weston (its X11 backend, nested in the test display) with the player as
# a Wayland client. The deck maps, dragging its body moves it, a key lights on hover after the
# drag, a file plays, and full screen comes back to the same place.
. "$(dirname "$0")/common.sh"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat > "$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff203040
panel-position=top
locking=false
animation=none
startup-animation=none
INI
out_w=1000 out_h=740 panel=32
weston --config="$work/weston.ini" --backend=x11-backend.so --width=$out_w --height=$out_h \
    --socket=tarvina-wl > "$work/weston.log" 2>&1 &
weston_pid=$!
trap 'cleanup; kill $weston_pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/tarvina-wl" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/tarvina-wl" ] || { echo "weston did not start"; cat "$work/weston.log"; exit 1; }
weston_win=
for _ in $(seq 50); do
    weston_win=$(xdotool search --classname weston 2>/dev/null | head -1) || true
    [ -n "$weston_win" ] && break
    sleep 0.1
done
eval "$(xdotool getwindowgeometry --shell "$weston_win")"
ox=$X oy=$Y    # the output's place on the test display

gst-launch-1.0 -q videotestsrc num-buffers=400 pattern=smpte ! \
    video/x-raw,width=320,height=240,framerate=25/1 ! jpegenc ! avimux name=mux ! \
    filesink location="$work/clip.avi" \
    audiotestsrc num-buffers=700 freq=440 ! audioconvert ! audio/x-raw,format=S16LE,channels=2 ! mux.
printf '%s\r\n' "$work/clip.avi" > "$work/PlList.dubrel"

# Output coordinates to the test display's; weston takes the pointer only after it has entered.
at() { xdotool mousemove $((ox + $1)) $((oy + $2)); }
# Entering gives no move of its own: a second, small one follows, as a hand's would.
enter() {
    xdotool mousemove $((ox + out_w + 5)) $((oy + 5)); sleep 0.1
    at $(($1 - 1)) $(($2 - 1)); sleep 0.05; at "$1" "$2"
}
wshot() {  # name: the output as it shows
    import -window root -crop "${out_w}x${out_h}+${ox}+${oy}" +repage "$shots/$1.png"
}
# The deck's place on the output: all that differs from the plain background below the panel,
# with weston's pointer parked on the panel. Prints "width height x y".
find_deck() {
    at 300 4; sleep 0.4; wshot "$1"
    convert "$shots/$1.png" -crop "${out_w}x$((out_h - panel))+0+$panel" +repage -format '%@' info: |
        sed 's/[x+]/ /g' | awk -v p=$panel '{print $1, $2, $3, $4 + p}'
}
# How light the top of a piano key is (window coordinates; the pointer sits lower down).
key_left=(198 288 332 376 420 464)
key_light() {  # shot x y key
    convert "$shots/$1.png" -crop 40x18+$(($2 + ${key_left[$4]} + 3))+$(($3 + 398)) +repage \
        -colorspace gray -format '%[fx:mean]' info:
}
lit() { awk -v a="$1" -v b="$2" 'BEGIN{exit !(a > b + 0.01)}'; }
# In a fresh shot: the eject key of the deck at (x, y) lighter than the stop key, which stays
# disabled (and unlit) until a file is loaded.
key_lit() {  # name x y
    wshot "$1"
    lit "$(key_light "$1" "$2" "$3" 0)" "$(key_light "$1" "$2" "$3" 2)"
}
deck_at() {  # name x y: the whole deck shows at that place
    local w h x y
    read -r w h x y < <(find_deck "$1")
    echo "$1: ${w}x${h} at $x,$y"
    [ "$w" = 502 ] && [ "$h" = 469 ] && [ "$x" -eq "$2" ] && [ "$y" -eq "$3" ]
}
pixel() { convert "$shots/$1.png" -format "%[pixel:p{$2,$3}]" info:; }
list_open() {  # x y: the playlist's black box shows where the cassette was
    wshot wayland-list
    [ "$(pixel wayland-list $(($1 + 300)) $(($2 + 300)))" = "srgb(0,0,0)" ]
}
video_fills() {
    wshot wayland-fullscreen
    local middle
    middle=$(pixel wayland-fullscreen 500 400)
    [ -n "$middle" ] && [ "$middle" != "srgb(32,48,64)" ] && [ "$middle" != "srgb(128,128,128)" ]
}

: > "$capture"
WAYLAND_DISPLAY=tarvina-wl QT_QPA_PLATFORM=wayland "$work/tarvina" > "$work/player.log" 2>&1 &
player_pid=$!
deck=
for _ in $(seq 60); do
    read -r dw dh dx dy < <(find_deck wayland-start)
    [ "$dw" = 502 ] && [ "$dh" = 469 ] && { deck=1; break; }
    sleep 0.3
done
check "the deck maps under Wayland" test -n "$deck"
[ -n "$deck" ] || { cat "$work/player.log"; exit 1; }
echo "deck at $dx,$dy"

enter $((dx + 221)) $((dy + 420))
check "a key lights on hover" within 3 key_lit wayland-hover "$dx" "$dy"

# Drag the deck by its speaker grille towards the middle of the output, then go straight to the
# eject key.
sx=$([ "$dx" -gt 250 ] && echo -6 || echo 6) sy=$([ "$dy" -gt 150 ] && echo -4 || echo 4)
nx=$((dx + 10 * sx)) ny=$((dy + 10 * sy))
at $((dx + 60)) $((dy + 60)); sleep 0.2
xdotool mousedown 1; sleep 0.2
for i in $(seq 1 10); do at $((dx + 60 + i * sx)) $((dy + 60 + i * sy)); sleep 0.03; done
xdotool mouseup 1; sleep 0.4
for i in $(seq 1 8); do at $((nx + 60 + i * 161 / 8)) $((ny + 60 + i * 367 / 8)); sleep 0.03; done
check "after the drag a key lights on hover" within 3 key_lit wayland-hover-after-drag "$nx" "$ny"
check "dragging the deck's body moves it" within 3 deck_at wayland-dragged "$nx" "$ny"

# A file plays: the eject key opens the compartment, the playlist entry is double-clicked.
enter $((nx + 221)) $((ny + 427)); sleep 0.2
xdotool click 1
check "the eject key opens the compartment" within 3 list_open "$nx" "$ny"
at $((nx + 248)) $((ny + 252)); xdotool click --repeat 2 --delay 80 1
check "a file plays" await_sound 6

# Full screen and back to the same place.
at $((nx + 448)) $((ny + 14)); xdotool click 1
check "the video fills the output below its panel" within 5 video_fills
at 72 $((panel + 10)); xdotool click 1    # "Обычный экран" on the bar below the panel
check "full screen comes back to the same place" within 5 deck_at wayland-back "$nx" "$ny"
[ "$failed" = 0 ] || { tail -20 "$work/player.log"; tail -5 "$work/weston.log"; }
exit $failed
