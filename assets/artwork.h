#pragma once
// The pictures stored with the window: the Qt resource ":/art/" built into tarvina_artwork, each
// picture as name.png and, for high-density screens, name@2x.png.

#include <QString>

#include "platform/picture.h"

namespace tarvina {

// Loads ":/art/<name>.png" (name without extension). With a device pixel ratio above 1 the @2x
// rendering is loaded instead and marked with ratio 2, so it paints at the same logical size,
// only sharper: its logical size is deviceIndependentSize(), width() counts device pixels.
// Empty when the name is unknown.
Picture loadArtwork(const QString& name, double devicePixelRatio = 1.0);

}  // namespace tarvina
