#pragma once
// Lettering as written on a cassette's label with a felt-tip pen: slanted, a little narrow, every
// letter set slightly askew. Cyrillic and Latin alike; drawn as outlines, so sharp at any scale.

#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <functional>

namespace tarvina {

// DejaVu Sans Bold, read straight from its file so that no font matching can put another face
// on the label; through font matching only when the file is not there.
QRawFont markerFont(double pixelSize);

// The text's outline with its baseline at y 0, starting at x 0.
QPainterPath markerPath(const QRawFont& font, const QString& text);

// The text shortened in the middle ("Начало…конец") until widthOf says it fits; whole characters
// only, never half of a surrogate pair. The text itself when it fits; "…" alone at the least.
QString elideMiddle(const QString& text, double maxWidth,
                    const std::function<double(const QString&)>& widthOf);

}  // namespace tarvina
