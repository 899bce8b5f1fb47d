/*
 * Folds Qt's flag sets into small bit masks: flags held together add up, so Shift with Alt gives
 * 5, and flags without a bit are dropped.
 */
#include "platform/mouse_buttons.h"

namespace tarvina {

int16_t platformButtons(Qt::MouseButtons buttons) {
    int16_t b = 0;
    if (buttons & Qt::LeftButton) b |= 1;
    if (buttons & Qt::RightButton) b |= 2;
    if (buttons & Qt::MiddleButton) b |= 4;
    return b;
}

int16_t platformShift(Qt::KeyboardModifiers modifiers) {
    int16_t s = 0;
    if (modifiers & Qt::ShiftModifier) s |= 1;
    if (modifiers & Qt::ControlModifier) s |= 2;
    if (modifiers & Qt::AltModifier) s |= 4;
    return s;
}

}  // namespace tarvina
