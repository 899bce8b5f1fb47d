/*
 * Turns a pointer number into a Qt cursor, and for the custom number builds one from the key's
 * picture. That path scans the picture for its hot spot first, then hands both to QCursor; a
 * number without a cursor yields an empty optional, which leaves the choice to the caller.
 */
#include "controls/image_key/key_pointer.h"

#include <QPixmap>

namespace tarvina {

QPoint cursorHotSpot(const QImage& icon) {
    const QImage img = icon.convertToFormat(QImage::Format_ARGB32);
    const double dpr = icon.devicePixelRatio() > 0 ? icon.devicePixelRatio() : 1.0;
    for (int y = 0; y < img.height(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < img.width(); ++x) {
            // Fainter pixels, such as a soft shadow, do not count as visible.
            if (qAlpha(img.pixel(x, y)) >= 128) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first >= 0) {
            // The scan runs in the picture's own pixels, the result is in logical ones: a row
            // visible from 10 to 15 at y 4 with ratio 2 gives (6, 2).
            return QPoint(static_cast<int>((first + last) / 2 / dpr), static_cast<int>(y / dpr));
        }
    }
    // Reached when no pixel is visible; a null picture gives (0, 0).
    return QPoint(static_cast<int>(img.width() / 2 / dpr), 0);
}

std::optional<QCursor> keyCursor(int16_t pointer, const Picture& icon) {
    switch (pointer) {
        case 1:
            return QCursor(Qt::ArrowCursor);
        case 2:
            return QCursor(Qt::CrossCursor);
        case 3:
            return QCursor(Qt::IBeamCursor);
        case 4:
            return QCursor(Qt::ArrowCursor);  // "icon": a plain arrow here
        case 5:
            return QCursor(Qt::SizeAllCursor);
        case 6:
            return QCursor(Qt::SizeBDiagCursor);
        case 7:
            return QCursor(Qt::SizeVerCursor);
        case 8:
            return QCursor(Qt::SizeFDiagCursor);
        case 9:
            return QCursor(Qt::SizeHorCursor);
        case 10:
            return QCursor(Qt::UpArrowCursor);
        case 11:
            return QCursor(Qt::WaitCursor);
        case 12:
            return QCursor(Qt::ForbiddenCursor);
        case 13:
            return QCursor(Qt::BusyCursor);
        case 14:
            return QCursor(Qt::WhatsThisCursor);
        case 15:
            return QCursor(Qt::SizeAllCursor);
        case kPointerCustom:
            // Picture can be empty or hold a null image; both mean the default cursor.
            if (icon && !icon->isNull()) {
                const QPoint hot = cursorHotSpot(*icon);
                return QCursor(QPixmap::fromImage(*icon), hot.x(), hot.y());
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace tarvina
