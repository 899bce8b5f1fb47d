/*
 * Turns text into slanted, uneven glyph outlines and shortens text to a given width. markerFont
 * builds a font from file bytes loaded once per process, or falls back to font matching;
 * markerPath sets the glyphs one after another along the baseline. elideMiddle knows nothing of
 * fonts and relies on its widthOf callback.
 */
#include "controls/deck_display/marker_lettering.h"

#include <QFile>
#include <QFont>
#include <QTransform>
#include <cstdint>

namespace tarvina {

namespace {

constexpr double kSlant = -0.24;
constexpr double kNarrow = 0.86;

// The font file mapped, not read: only the pages of the glyphs written are ever loaded, and
// they are the system's shared copy. The file keeps the mapping for the process.
const QByteArray& markerFontData() {
    // Declared before data so that it is destroyed after it: data made by fromRawData copies
    // nothing and points into this file's mapping.
    static QFile file;
    // Runs once; an empty result is kept as well, so later calls do not look for the file again.
    static const QByteArray data = [] {
        for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"}) {
            file.setFileName(QString::fromLatin1(path));
            if (!file.open(QIODevice::ReadOnly)) continue;
            const qint64 size = file.size();
            if (uchar* bytes = size > 0 ? file.map(0, size) : nullptr) {
                return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes),
                                               static_cast<qsizetype>(size));
            }
            QByteArray all = file.readAll();
            file.close();
            return all;
        }
        return QByteArray();
    }();
    return data;
}

// A small deterministic wobble per letter, the same every time the same text is written.
double wobble(uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    return static_cast<double>(seed % 2001) / 1000.0 - 1.0;  // -1 .. 1
}

}  // namespace

QRawFont markerFont(double pixelSize) {
    const QByteArray& data = markerFontData();
    if (!data.isEmpty()) {
        QRawFont font(data, pixelSize, QFont::PreferNoHinting);
        if (font.isValid()) return font;
    }
    QFont fallback(QStringLiteral("DejaVu Sans"));
    fallback.setBold(true);
    // Whole pixels only, and at least 1: 11.5 becomes 12 here, while the font made from the file
    // keeps 11.5.
    fallback.setPixelSize(qMax(1, qRound(pixelSize)));
    return QRawFont::fromFont(fallback);
}

QPainterPath markerPath(const QRawFont& font, const QString& text) {
    QPainterPath path;
    if (!font.isValid() || text.isEmpty()) return path;
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    const double size = font.pixelSize();
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        // The position is part of the seed, so the same letter twice in a word looks different,
        // yet measuring and drawing one text give the same outline.
        const auto seed = static_cast<uint32_t>(glyphs[i] * 2654435761U + static_cast<uint32_t>(i));
        // The steps act on the glyph in reverse order: scale, shear, rotate, then move to x.
        QTransform t;
        t.translate(x, wobble(seed) * size * 0.06);
        t.rotate(wobble(seed + 1) * 5.0);
        // With y pointing down, a point 10 above the baseline has y -10 and moves right by 2.4.
        t.shear(kSlant, 0);
        t.scale(kNarrow * (1 + wobble(seed + 2) * 0.06), 1 + wobble(seed + 3) * 0.09);
        path.addPath(t.map(font.pathForGlyph(glyphs[i])));
        // Steps by the narrowed advance without the wobble, so the unevenness of single letters
        // does not add up along the line.
        x += advances[i].x() * kNarrow;
    }
    // Neighbouring letters may overlap; the default odd-even rule would leave holes there.
    path.setFillRule(Qt::WindingFill);
    return path;
}

QString elideMiddle(const QString& text, double maxWidth,
                    const std::function<double(const QString&)>& widthOf) {
    if (widthOf(text) <= maxWidth) return text;
    const QList<uint> chars = text.toUcs4();
    const QString ellipsis(QChar(0x2026));
    auto shortened = [&](qsizetype kept) {
        // The head gets the odd character: 5 kept gives 3 in front and 2 behind.
        const qsizetype head = (kept + 1) / 2, tail = kept / 2;
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), head) +
               ellipsis +
               QString::fromUcs4(
                   reinterpret_cast<const char32_t*>(chars.constData() + chars.size() - tail),
                   tail);
    };
    // The most characters kept that still fit.
    qsizetype lo = 0, hi = chars.size() - 1;
    // Everything above hi is ruled out, and lo is either 0 or known to fit. Rounding mid up keeps
    // the loop moving: with lo 3 and hi 4 it tries 4, while rounding down would try 3 for ever.
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (widthOf(shortened(mid)) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    // A result of 0 was never measured, so the lone ellipsis may be wider than maxWidth.
    return shortened(lo);
}

}  // namespace tarvina
