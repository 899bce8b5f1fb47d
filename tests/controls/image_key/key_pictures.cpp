/*
 * Paints the looks of a test key as flat colours on black and hands them to a key. Each
 * makeKeyPictures call draws five images, with the down and selected-hover faces starting lower,
 * and reuses the normal one as the mask. givePictures then assigns all six in a fixed order, which
 * the test of change reports relies on.
 */
#include "key_pictures.h"

#include <QFont>
#include <QPainter>

namespace tarvina::testing {

namespace {

Picture face(QSize size, const QColor& colour, const QString& label, bool pressedDown) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // A pressed key sits a little lower in its slot.
    const int top = pressedDown ? 4 : 0;
    // The bottom edge stays put: at 40 x 60 the face covers rows 0 to 57, or 4 to 57 when pressed.
    p.fillRect(QRect(kGround, top, size.width() - 2 * kGround, size.height() - top - 2), colour);
    if (!label.isEmpty()) {
        QFont f = p.font();
        f.setPixelSize(size.width() / 3);
        f.setBold(true);
        p.setFont(f);
        p.setPen(colour.lightness() > 128 ? QColor(60, 0, 0) : QColor(255, 255, 180));
        p.drawText(QRect(kGround, top, size.width() - 2 * kGround, size.height() - top),
                   Qt::AlignCenter, label);
    }
    // The painter must let go of the image before it is moved away.
    p.end();
    return makePicture(std::move(img));
}

}  // namespace

KeyPictures makeKeyPictures(QSize size, bool labelled) {
    auto l = [&](const char* s) { return labelled ? QString::fromLatin1(s) : QString(); };
    KeyPictures k;
    k.normal = face(size, kNormalFace, l("N"), false);
    k.mouseMove = face(size, kMouseMoveFace, l("H"), false);
    k.down = face(size, kDownFace, l("D"), true);
    k.disabled = face(size, kDisabledFace, l("X"), false);
    k.selectedHover = face(size, kSelectedHoverFace, l("DH"), true);
    k.mask = k.normal;
    return k;
}

void givePictures(GUI_Button& key, const KeyPictures& p) {
    key.SetImageDisabled(p.disabled);
    key.SetImageDown(p.down);
    key.SetImageMouseMove(p.mouseMove);
    key.SetImageMask(p.mask);
    key.SetImageNormal(p.normal);
    key.SetImageSelectedHover(p.selectedHover);
}

}  // namespace tarvina::testing
