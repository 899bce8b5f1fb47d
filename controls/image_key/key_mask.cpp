#include "controls/image_key/key_mask.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tarvina {

namespace {

bool isGround(QRgb px) {
    if (qAlpha(px) == 0) return true;
    return qRed(px) <= kMaskDarkLimit && qGreen(px) <= kMaskDarkLimit &&
           qBlue(px) <= kMaskDarkLimit;
}

// The cut of a picture of `device` pixels brought to `logical` pixels: cut where all of the
// picture's pixels under a logical one are.
std::vector<unsigned char> pooled(const std::vector<unsigned char>& cut, QSize device,
                                  QSize logical) {
    std::vector<unsigned char> out(
        static_cast<size_t>(logical.width()) * static_cast<size_t>(logical.height()), 0);
    const double sx = static_cast<double>(device.width()) / logical.width();
    const double sy = static_cast<double>(device.height()) / logical.height();
    auto span = [](int i, double scale, int limit) {
        const int from = std::min(static_cast<int>(std::floor(i * scale)), limit - 1);
        const int to = std::clamp(static_cast<int>(std::ceil((i + 1) * scale)), from + 1, limit);
        return std::pair{from, to};
    };
    for (int y = 0; y < logical.height(); ++y) {
        const auto [y0, y1] = span(y, sy, device.height());
        for (int x = 0; x < logical.width(); ++x) {
            const auto [x0, x1] = span(x, sx, device.width());
            bool all = true;
            for (int dy = y0; dy < y1 && all; ++dy)
                for (int dx = x0; dx < x1 && all; ++dx)
                    all = cut[static_cast<size_t>(dy) * static_cast<size_t>(device.width()) +
                              static_cast<size_t>(dx)] != 0;
            out[static_cast<size_t>(y) * static_cast<size_t>(logical.width()) +
                static_cast<size_t>(x)] = all ? 1 : 0;
        }
    }
    return out;
}

}  // namespace

QRegion maskedOutRegion(const QImage& mask) {
    if (mask.isNull()) return {};
    const QImage img = mask.convertToFormat(QImage::Format_ARGB32);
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

    // The ground is found in the picture's own pixels; a logical pixel is cut only when every
    // pixel of the picture it covers is ground, so a dense picture never loses an edge of the key
    // it shows, and its hit area is the 1x one up to the antialiased outline.
    const QSize logical = mask.deviceIndependentSize().toSize();
    if (!logical.isEmpty() && logical != img.size()) cut = pooled(cut, img.size(), logical);
    const int lw = logical.isEmpty() ? w : logical.width();
    const int lh = logical.isEmpty() ? h : logical.height();

    // Runs per row are already in the banded order a region is built from.
    std::vector<QRect> runs;
    for (int y = 0; y < lh; ++y) {
        const unsigned char* row = cut.data() + static_cast<size_t>(y) * static_cast<size_t>(lw);
        for (int x = 0; x < lw;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < lw && row[x]) ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    if (!runs.empty()) region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

}  // namespace tarvina
