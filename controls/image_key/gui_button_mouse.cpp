// Mouse handling of the key. The desktop the key was designed for gives a control the capture by
// itself while a button is held and takes it back when the last button comes up; the key adds its
// own capture for hover tracking. Both go through the one capture service, so a move outside that
// gives the capture up also means the release that follows no longer reaches the key (Qt on its own
// would still deliver it to the pressed widget).
#include <QMouseEvent>
#include <algorithm>

#include "controls/image_key/gui_button.h"
#include "platform/capture.h"
#include "platform/mouse_buttons.h"

namespace tarvina {

bool GUI_Button::isInside(QPointF pos) const {
    const double w = width();
    const double h = height();
    if (pos.x() < 0 || pos.x() > w || pos.y() < 0 || pos.y() > h) return false;
    if (transparent_.isEmpty() || mask().isEmpty()) return true;
    // The far edges count as inside; look them up on the last pixel.
    const int x = std::min(static_cast<int>(pos.x()), std::max(width() - 1, 0));
    const int y = std::min(static_cast<int>(pos.y()), std::max(height() - 1, 0));
    return mask().contains(QPoint(x, y));
}

bool GUI_Button::takePressCapture(QPointF pos) {
    if (GetCapture() != this && !isInside(pos)) return false;
    SetCapture(this);
    return true;
}

void GUI_Button::pointer(Pointer kind, QMouseEvent* event) {
    event->accept();
    switch (kind) {
        case Pointer::Press:
            press(event);
            break;
        case Pointer::Move:
            hover(event->position());
            break;
        case Pointer::Release:
            release(event->position(), event->buttons());
            break;
        case Pointer::DoubleClick:
            // The second press of a double-click: the desktop tells a control of a double-click
            // instead of a press, and the key has no use for one, so the owner hears of no second
            // press and the key shows no pressed look for it. The release that follows is handled
            // as any other.
            takePressCapture(event->position());
            break;
    }
}

void GUI_Button::press(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (!takePressCapture(pos) || !enabled_) return;
    int16_t button = platformButtons(event->button());
    int16_t shift = platformShift(event->modifiers());
    float x = static_cast<float>(pos.x());
    float y = static_cast<float>(pos.y());
    if (MouseDown) MouseDown(button, shift, x, y);
    // Whatever the owner did to the key in its handler, the press shows the key down.
    setPicture(imageDown_);
}

void GUI_Button::hover(QPointF pos) {
    const bool captured = GetCapture() == this;
    if (isInside(pos)) {
        if (!captured && enabled_) {
            setPicture(selected_ ? imageSelectedHover_ : imageMouseMove_);
            SetCapture(this);
        }
        return;
    }
    // Outside and without the capture this move only comes from Qt's press grab; the key has let
    // go of the mouse already.
    if (!captured) return;
    if (enabled_) setPicture(selected_ ? imageDown_ : imageNormal_);
    // A key the pointer has left never keeps the mouse, enabled or not.
    ReleaseCapture();
}

void GUI_Button::release(QPointF pos, Qt::MouseButtons held) {
    const bool captured = GetCapture() == this;
    const bool reached = captured || isInside(pos);
    if (captured && held == Qt::NoButton) ReleaseCapture();
    if (!reached || !enabled_) return;
    if (pressedKey_) {
        selected_ = true;  // stays down with the picture of the press
        return;
    }
    if (selectable_) selected_ = !selected_;
    setPicture(imageSelectedHover_);
    SetCapture(this);
}

}  // namespace tarvina
