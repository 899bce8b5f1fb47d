#pragma once
// Mouse buttons and shift keys as the window's handlers receive them: button 1 left, 2 right,
// 4 middle; shift 1, control 2, alt 4.

#include <Qt>
#include <cstdint>

namespace tarvina {

int16_t platformButtons(Qt::MouseButtons buttons);
int16_t platformShift(Qt::KeyboardModifiers modifiers);

}  // namespace tarvina
