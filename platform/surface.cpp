/*
 * Keeps drawings in RGB32 images and shows them in a widget. A control draws on the plain surface,
 * which takes the widget's size when it is next asked for, and paint() copies that image to the
 * window. On a dense screen fineSurface() adds a second image in device pixels, seeded from the
 * plain one through refineFrom(). From then on paint() prefers it for as long as its size still
 * fits the widget.
 */
#include "platform/surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvina {

Surface::Surface(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(toQRgb(backColor_));
}

void Surface::resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // An unchanged size keeps the image as it is, so SurfaceWidget can check on each access at
    // little cost.
    if (width == image_.width() && height == image_.height()) return;
    QImage next(width, height, QImage::Format_RGB32);
    next.fill(toQRgb(backColor_));
    const int w = std::min(width, image_.width());
    const int h = std::min(height, image_.height());
    for (int y = 0; y < h; ++y) {
        std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)), w,
                    reinterpret_cast<QRgb*>(next.scanLine(y)));
    }
    image_ = std::move(next);
}

void Surface::setBackColor(int32_t colour) {
    // The top byte is dropped, so BackColor() gives back the masked value and not necessarily the
    // one passed in.
    backColor_ = colour & 0xFFFFFF;
    image_.fill(toQRgb(backColor_));
}

void Surface::PSet(int x, int y, int32_t colour) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = toQRgb(colour);
}

int32_t Surface::Point(int x, int y) const {
    // No colour can be mistaken for -1, since fromQRgb() yields 0 to 0xFFFFFF.
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return -1;
    return fromQRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void Surface::Line(int x1, int y1, int x2, int y2, int32_t colour) {
    const QRgb c = toQRgb(colour);
    const int w = image_.width();
    const int h = image_.height();
    if (y1 == y2) {  // the common case: one row of a band
        if (y1 < 0 || y1 >= h) return;
        // Drawn leftwards, the start point is still included and the end point left out: x1 = 5,
        // x2 = 2 gives from 3 and to 6, which fills 3, 4 and 5.
        const int from = x1 <= x2 ? x1 : x2 + 1;
        const int to = x1 <= x2 ? x2 : x1 + 1;  // exclusive
        const int a = std::max(0, from);
        const int b = std::min(w, to);
        if (a < b)
            std::fill(reinterpret_cast<QRgb*>(image_.scanLine(y1)) + a,
                      reinterpret_cast<QRgb*>(image_.scanLine(y1)) + b, c);
        return;
    }
    // Bresenham, stopping before the end point.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        // Clipping is done per pixel, so a line that starts outside still enters the surface at
        // the right place. From (0, 0) to (2, 1) this sets (0, 0) and (1, 1), then stops at the
        // end point.
        if (x >= 0 && y >= 0 && x < w && y < h) reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = c;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Surface::stretchFrom(const Surface& src, const QRect& from, const QRect& to) {
    if (from.width() <= 0 || from.height() <= 0 || to.width() <= 0 || to.height() <= 0) return;
    // The clip only limits which pixels are written. The scale below comes from the whole of `to`,
    // so a partly visible target shows the same pixels as a fully visible one.
    const QRect clip = to.intersected(QRect(QPoint(0, 0), image_.size()));
    if (clip.isEmpty()) return;
    const int64_t sw = from.width();
    const int64_t sh = from.height();
    const int64_t dw = to.width();
    const int64_t dh = to.height();
    const int srcW = src.image_.width();
    const int srcH = src.image_.height();
    // Nearest source pixel to each destination pixel's centre.
    auto sourceX = [&](int dx) {
        // Doubling keeps the half pixel of the centre in whole numbers. Two source pixels over
        // four give 2/8, 6/8, 10/8 and 14/8, so columns 0, 0, 1, 1. The 64-bit widths keep the
        // product from overflowing.
        return from.left() + static_cast<int>((2 * (dx - to.left()) + 1) * sw / (2 * dw));
    };
    for (int dy = clip.top(); dy <= clip.bottom(); ++dy) {
        const int sy = from.top() + static_cast<int>((2 * (dy - to.top()) + 1) * sh / (2 * dh));
        // Target pixels whose source lies outside src keep what they had.
        if (sy < 0 || sy >= srcH) continue;
        const QRgb* in = reinterpret_cast<const QRgb*>(src.image_.constScanLine(sy));
        QRgb* out = reinterpret_cast<QRgb*>(image_.scanLine(dy));
        if (sw == 1) {
            const int sx = from.left();
            if (sx >= 0 && sx < srcW) std::fill(out + clip.left(), out + clip.right() + 1, in[sx]);
            continue;
        }
        // At equal widths the formula gives each column itself, so the row is copied with a fixed
        // shift. The two bounds keep a + offset at 0 or more and b + offset within srcW.
        if (sw == dw) {
            const int offset = from.left() - to.left();
            int a = clip.left();
            int b = clip.right() + 1;
            a = std::max(a, -offset);
            b = std::min(b, srcW - offset);
            if (a < b) std::copy(in + a + offset, in + b + offset, out + a);
            continue;
        }
        for (int dx = clip.left(); dx <= clip.right(); ++dx) {
            const int sx = sourceX(dx);
            if (sx >= 0 && sx < srcW) out[dx] = in[sx];
        }
    }
}

SurfaceWidget::SurfaceWidget(QWidget* parent) : PictureWidget(parent) {
    // Tells Qt that painting covers the widget, so it does not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Surface& SurfaceWidget::surface() {
    if (surface_.size() != size()) surface_.resize(width(), height());
    return surface_;
}

const Surface& SurfaceWidget::surface() const {
    if (surface_.size() != size()) surface_.resize(width(), height());
    return surface_;
}

QRect SurfaceWidget::toDevice(const QRect& logical) const {
    const double r = pixelRatio();
    // Edges are rounded, not widths, so neighbouring rectangles meet without gap or overlap. At
    // ratio 1.5, logical column 0 becomes device columns 0 to 1, and column 1 becomes column 2.
    const auto at = [r](int v) { return static_cast<int>(std::lround(v * r)); };
    return QRect(QPoint(at(logical.left()), at(logical.top())),
                 QPoint(at(logical.right() + 1) - 1, at(logical.bottom() + 1) - 1));
}

Surface& SurfaceWidget::fineSurface() {
    // Must be set before refineFrom() runs, which does nothing while it is false.
    fineShown_ = drawsFinely();
    if (!fineShown_) {
        fine_ = Surface();
        return fine_;
    }
    const QSize device = toDevice(rect()).size();
    if (fine_.size() != device || fine_.image().devicePixelRatio() != pixelRatio()) {
        // A new image loses what was drawn finely, so a control has to draw its fine parts again
        // after a change of size or ratio.
        fine_ = Surface(device.width(), device.height());
        fine_.image().setDevicePixelRatio(pixelRatio());
        refineFrom(rect());
    }
    return fine_;
}

void SurfaceWidget::refineFrom(const QRect& area) {
    if (!fineShown_ || fine_.size().isEmpty()) return;
    // The fine image carries the ratio, so the painter works in logical pixels on it.
    QPainter painter(&fine_.image());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(area), surface().image(), QRectF(area));
}

void SurfaceWidget::paint(QPainter& painter, const QRect& area) {
    // After a resize or a move to another screen the fine image may no longer fit; the plain
    // surface is shown until fineSurface() is called again.
    if (fineShown_ && drawsFinely() && fine_.size() == toDevice(rect()).size()) {
        painter.drawImage(QPointF(0, 0), fine_.image());
        return;
    }
    // A surface without a fine one is resampled smoothly on a dense screen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, surface().image(), area);
}

}  // namespace tarvina
