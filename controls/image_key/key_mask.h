#pragma once
// How a key's mask picture shapes the key. The key pictures are photographs (JPEG, no alpha) of a
// key on a dark ground, so the ground is what gets cut: pixels close to pure black (no channel
// above kMaskDarkLimit, which leaves room for JPEG noise) that are joined to the picture's border
// through such pixels. Dark spots inside the key face stay, so the key never gets holes a click
// could fall through. A picture with alpha also loses its fully transparent pixels.

#include <QImage>
#include <QRegion>

namespace tarvina {

inline constexpr int kMaskDarkLimit = 32;

// The part of the key that the mask picture cuts away, in the logical pixels of the key (the
// picture drawn from the top-left corner). Empty when nothing is cut.
QRegion maskedOutRegion(const QImage& mask);

}  // namespace tarvina
