#include "controls/image_key/key_mask.h"

#include <QRect>
#include <vector>

namespace tarvina {

namespace {

bool isGround(QRgb px) {
    if (qAlpha(px) == 0) return true;
    return qRed(px) <= kMaskDarkLimit && qGreen(px) <= kMaskDarkLimit &&
           qBlue(px) <= kMaskDarkLimit;
}

}  // namespace

QRegion maskedOutRegion(const QImage& mask) {
    if (mask.isNull()) return {};
    QImage img = mask.convertToFormat(QImage::Format_ARGB32);
    const QSize logical = mask.deviceIndependentSize().toSize();
    if (logical != img.size() && !logical.isEmpty()) {
        img = img.scaled(logical, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    const int w = img.width();
    const int h = img.height();

    // Flood fill of the ground from every border pixel (4-neighbourhood).
    std::vector<unsigned char> cut(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    std::vector<int> todo;
    auto visit = [&](int x, int y) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        if (cut[i] || !isGround(img.pixel(x, y))) return;
        cut[i] = 1;
        todo.push_back(y * w + x);
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        const int p = todo.back();
        todo.pop_back();
        const int x = p % w;
        const int y = p / w;
        if (x > 0) visit(x - 1, y);
        if (x + 1 < w) visit(x + 1, y);
        if (y > 0) visit(x, y - 1);
        if (y + 1 < h) visit(x, y + 1);
    }

    // Runs per row are already in the banded order a region is built from.
    std::vector<QRect> runs;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = cut.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && row[x]) ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    if (!runs.empty()) region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

}  // namespace tarvina
