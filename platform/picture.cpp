#include "platform/picture.h"

#include <QFileInfo>
#include <QImageReader>

namespace tarvina {

Picture loadPicture(const QString& path) {
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return {};
    return std::make_shared<const QImage>(std::move(image));
}

Picture makePicture(QImage image) {
    if (image.isNull()) return {};
    return std::make_shared<const QImage>(std::move(image));
}

}  // namespace tarvina
