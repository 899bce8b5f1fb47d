#pragma once
// A picture reference: a shared handle to a loaded picture. Whoever assigns one may hand the same
// picture to several holders; each holder drops its reference when it ends.

#include <QImage>
#include <QString>
#include <memory>

namespace tarvina {

using Picture = std::shared_ptr<const QImage>;

// Loads a picture file (JPEG, PNG, ...) or a Qt resource (":/..."). Returns an empty reference when
// the file is missing or cannot be decoded; the name is taken literally, with no wildcard
// expansion.
//
// Above a device pixel ratio of 1 the picture drawn for twice the density, "name@2x.ext" beside
// the named one, is taken where there is one, and marked with the ratio so that it paints at the
// picture's logical size, only sharper: deviceIndependentSize() is the logical size, width()
// counts device pixels. At a ratio other than 2 (1.25, 1.5 ...) it is resampled smoothly to the
// screen's own pixels once here, so painting it costs no scaling. At ratio 1 nothing but the
// named file is read.
Picture loadPicture(const QString& path, double devicePixelRatio = 1.0);

// The picture in the file, read by its name's suffix and, when that does not fit, by its
// content; null when it cannot be read.
QImage readImage(const QString& path);

// The name of the picture drawn for twice the density: "dir/name@2x.ext".
QString doubleDensityPath(const QString& path);

Picture makePicture(QImage image);

}  // namespace tarvina
