#include "platform/picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <cmath>

namespace tarvina {

// The name's suffix picks the reader, which confirms it by the content; only a file whose content
// is of another format is read again by the reader its content names. Qt would otherwise ask
// every image plugin about the content before it tries the suffix's own reader when that reader
// is built in (PNG), which loads them all.
QImage readImage(const QString& path) {
    QImageReader bySuffix(path, QFileInfo(path).suffix().toLatin1());
    bySuffix.setAutoDetectImageFormat(false);
    if (QImage image = bySuffix.read(); !image.isNull()) return image;
    QImageReader byContent(path);
    byContent.setDecideFormatFromContent(true);
    return byContent.read();
}

namespace {

// The @2x rendering fitted to the screen's ratio; null when there is none.
QImage denser(const QString& path, double devicePixelRatio) {
    const QString big = doubleDensityPath(path);
    if (!QFileInfo::exists(big)) return {};
    QImage image = readImage(big);
    if (image.isNull()) return {};
    if (std::abs(devicePixelRatio - 2.0) > 1e-3) {
        const QSize logical((image.width() + 1) / 2, (image.height() + 1) / 2);
        const QSize device(static_cast<int>(std::lround(logical.width() * devicePixelRatio)),
                           static_cast<int>(std::lround(logical.height() * devicePixelRatio)));
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

}  // namespace

QString doubleDensityPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    const qsizetype at = dot > slash ? dot : path.size();
    return path.left(at) + QStringLiteral("@2x") + path.mid(at);
}

Picture loadPicture(const QString& path, double devicePixelRatio) {
    if (path.isEmpty()) return {};
    if (devicePixelRatio > 1.0) {
        if (QImage image = denser(path, devicePixelRatio); !image.isNull()) {
            return std::make_shared<const QImage>(std::move(image));
        }
    }
    QImage image = readImage(path);
    if (image.isNull()) return {};
    // A picture named "@2x" itself is taken at its own pixels, as asked.
    image.setDevicePixelRatio(1.0);
    return std::make_shared<const QImage>(std::move(image));
}

Picture makePicture(QImage image) {
    if (image.isNull()) return {};
    return std::make_shared<const QImage>(std::move(image));
}

}  // namespace tarvina
