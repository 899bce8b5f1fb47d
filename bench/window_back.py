#!/usr/bin/env python3
# Watches an X window from one display connection of its own and prints the wall time in
# milliseconds at which it is viewable at the given width (0: any width narrower than the
# screen), asking the server every half millisecond; prints nothing within the time limit.
# Prints "ready" to standard error once the first answer came, so a caller acts only then.
# A polling program started anew for each look (xwininfo) lags by up to 100 ms when the
# players keep the machine busy, and that lag would be measured instead of the window's.
#   window_back.py WINDOW_ID WIDTH [SECONDS]
import ctypes
import sys
import time

IS_VIEWABLE = 2


class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("klass", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Attributes)]
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDefaultScreen.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
window = int(sys.argv[1], 0)
width = int(sys.argv[2])
limit = time.time() + (float(sys.argv[3]) if len(sys.argv) > 3 else 4.0)
screen_width = x11.XDisplayWidth(display, x11.XDefaultScreen(display))
attributes = Attributes()
ready = False
while time.time() < limit:
    if x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        if not ready:
            ready = True
            sys.stderr.write("ready\n")
            sys.stderr.flush()
        w = attributes.width
        if attributes.map_state == IS_VIEWABLE and (w == width or width == 0 and w < screen_width):
            print(int(time.time() * 1000), flush=True)
            sys.exit(0)
    time.sleep(0.0005)
sys.exit(1)
