#include "assets/artwork.h"

#include <QImage>

namespace tarvina {

Picture loadArtwork(const QString& name, double devicePixelRatio) {
    if (devicePixelRatio > 1.0) {
        QImage big(QStringLiteral(":/art/%1@2x.png").arg(name));
        if (!big.isNull()) {
            big.setDevicePixelRatio(2.0);
            return makePicture(std::move(big));
        }
    }
    return loadPicture(QStringLiteral(":/art/%1.png").arg(name));
}

}  // namespace tarvina
