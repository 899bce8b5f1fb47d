# Saved design settings of the controls on the player window, one section per control.
# Names are matched without regard to case; pictures are "picture:<resource or file>".

[GUI_Button1(0)]
selectable = 0
mousepointer = 99
mouseicon = picture::/art/key_cursor.png

[GUI_Button1(1)]
enabled = 0
pressed_key = -1
mousepointer = 99
mouseicon = picture::/art/key_cursor.png

[GUI_Button1(2)]
enabled = 0
selectable = 0
mousepointer = 99
mouseicon = picture::/art/key_cursor.png

[GUI_Button1(3)]
enabled = 0
pressed_key = -1
mousepointer = 99
mouseicon = picture::/art/key_cursor.png

[GUI_Button1(4)]
enabled = 0
pressed_key = -1
mousepointer = 99
mouseicon = picture::/art/key_cursor.png

[GUI_Button1(5)]
enabled = 0
mousepointer = 99
mouseicon = picture::/art/key_cursor.png

[GUI_Button2]
selectable = 0
imagenormal = picture::/art/record_normal.png
imagemousemove = picture::/art/record_hover.png
imagedown = picture::/art/record_down.png
imagedisabled = picture::/art/record_normal.png
imagemask = picture::/art/record_normal.png
imageselectedhover = picture::/art/record_down_hover.png

[bvlWHEEL1]
max = 10
min = -10
value = 0
bevelheight = 3
buttonshape = -1
frameshape = 0
spinover = 0
wheelelapsed = 255
wheelremain = 12028040

[bvlWHEEL2]
max = 20
min = 1
value = 10
orientation = 1
incrementdirection = 2
bevelheight = 3
buttonshape = -1
frameshape = 0
spinover = 0
wheelelapsed = 255
wheelremain = 12028040

[bvlWHEEL3]
max = 50
min = 1
orientation = 1
incrementdirection = 2
bevelheight = 3
buttonshape = -1
frameshape = 0
spinover = 0
wheelelapsed = 255
wheelremain = 12028040
