#pragma once
// The mouse pointer of a key: the desktop's standard pointers by number, and 99 for the key's own
// picture (MouseIcon).

#include <QCursor>
#include <cstdint>
#include <optional>

#include "platform/picture.h"

namespace tarvina {

inline constexpr int16_t kPointerDefault = 0;
inline constexpr int16_t kPointerCustom = 99;

// The cursor to set, or nothing for the default one (also for 99 without a picture and for an
// unknown number).
std::optional<QCursor> keyCursor(int16_t pointer, const Picture& icon);

// The hot spot of a custom cursor picture: the finger tip of the pressing hand, taken as the middle
// of the topmost row that has visible pixels (the top centre for a picture without transparency).
QPoint cursorHotSpot(const QImage& icon);

}  // namespace tarvina
