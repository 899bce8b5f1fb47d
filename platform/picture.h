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
Picture loadPicture(const QString& path);

Picture makePicture(QImage image);

}  // namespace tarvina
