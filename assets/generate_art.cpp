// Renders every picture of the deck at 1x and 2x into the build tree:
//   generate_art --art DIR --images DIR --icons DIR [--fonts DIR] [--preview FILE]
// --art: the pictures stored with the window (PNG); --images: the four key pictures beside the
// program (JPEG, each also at @2x; the names, one with a Cyrillic letter, are written here so no
// build script has to spell them); --icons: the desktop icon at 64, 128 and 256 pixels. --preview
// composes the window in its three cassette looks, with the window's own controls roughly drawn in,
// for a human eye.

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>
#include <cstdio>
#include <functional>

#include "art.h"
#include "art_paint.h"

namespace {

using namespace tarvina::art;
using PaintFn = std::function<void(QPainter&)>;

// Paints one picture in its logical coordinates onto an image scale times as large. The scaling
// sits in the painter, so shapes are drawn anew at each density instead of being enlarged: {47,
// 67} at 2 gives 94 by 134 pixels.
QImage render(QSize logical, int scale, const PaintFn& paint) {
    QImage img(logical * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything translucent is
    // painted over it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    paint(p);
    // Ends painting before the image is handed on, so no painter is still active on it.
    p.end();
    return img;
}

class Writer {
  public:
    // Cleared by any failure and never set again. The remaining pictures are still attempted, and
    // main turns the flag into the exit code.
    bool ok = true;

    void save(const QImage& img, const QString& path, const char* format, int quality = -1) {
        QImageWriter w(path, format);
        if (quality >= 0) w.setQuality(quality);
        // JPEG stores no transparency, so the alpha channel is dropped for it; PNG gets straight
        // instead of premultiplied alpha. A negative quality leaves the writer at its default.
        const QImage out = QByteArray(format) == "jpg" ? img.convertToFormat(QImage::Format_RGB32)
                                                       : img.convertToFormat(QImage::Format_ARGB32);
        if (!w.write(out)) {
            std::fprintf(stderr, "generate_art: cannot write %s: %s\n", qPrintable(path),
                         qPrintable(w.errorString()));
            ok = false;
        }
    }

    // name.png and name@2x.png
    void png(const QString& dir, const QString& name, QSize size, const PaintFn& paint) {
        // The painting function runs once for each density, so it must give the same picture every
        // time it is called.
        for (int s : {1, 2})
            save(render(size, s, paint), dir + '/' + name + (s == 2 ? "@2x" : "") + ".png", "png");
    }
};

bool loadFonts(const QString& dir) {
    if (setFontFolder(dir)) return true;
    std::fprintf(stderr, "generate_art: DejaVu Sans not found in %s (fonts-dejavu-core)\n",
                 qPrintable(dir));
    return false;
}

// The preview's stand-ins for the window's own labels (not part of any picture).
QFont labelFont(int pixelSize, bool bold) {
    // This goes through Qt's font matching, unlike dejaVu(), so the preview's labels depend on the
    // fonts installed. Italic follows the bold flag: the controls' labels have both, the playlist
    // neither.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(bold);
    return f;
}

// Paints the whole closed cassette at the given phase and cuts the reel window out of it. The
// piece therefore fits the cassette picture around it when laid back at kReelRect, which is
// measured from the cassette's own top left corner.
QImage reel(int phase, int scale) {
    const QImage cassette = render(kCassetteClosedRect.size().toSize(), scale,
                                   [phase](QPainter& p) { paintCassetteClosed(p, phase); });
    const QRectF r = kReelRect;
    // Coordinates are truncated to whole units before scaling, so the 2x piece covers exactly the
    // same area as the 1x one. The rectangle should have whole-number edges, as any fraction is
    // lost.
    return cassette.copy(QRect(static_cast<int>(r.x()) * scale, static_cast<int>(r.y()) * scale,
                               static_cast<int>(r.width()) * scale,
                               static_cast<int>(r.height()) * scale));
}

// Black around the key becomes transparent, the way a mask cuts it on the deck.
QImage cutBlack(QImage key) {
    // The loop below reads pixels as QRgb with plain, unmultiplied colours, which this format
    // guarantees. The test looks at the colour sum alone, wherever the pixel lies: (7, 8, 8) sums
    // to 23 and is cut, (8, 8, 8) sums to 24 and stays.
    key = key.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < key.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(key.scanLine(y));
        for (int x = 0; x < key.width(); ++x)
            if (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) < 24) line[x] = 0;
    }
    return key;
}

// Lid and Open both show the playlist and differ in the cassette picture laid over it; Closed
// shows the cassette with its reels instead.
enum class Look { Closed, Lid, Open };

void composeWindow(QPainter& p, int scale, Look look) {
    p.save();
    // Puts deck point (14, 2) at the window's top left corner, so everything below can be placed
    // in deck coordinates.
    p.translate(-14, -2);
    // Renders at the sheet's own scale, so a picture drawn into a rectangle of its logical size
    // lands pixel for pixel without resampling.
    auto img = [scale](QSize size, const PaintFn& f) { return render(size, scale, f); };
    p.drawImage(QRectF(0, 0, 547, 574), img({547, 574}, paintDeck));
    if (look == Look::Closed) {
        p.drawImage(kCassetteClosedRect,
                    img({308, 150}, [](QPainter& q) { paintCassetteClosed(q, 0); }));
        // The reel goes on after the cassette, at a different phase, and replaces the reel window
        // already painted there. Its rectangle is relative to the cassette, hence the shift.
        p.drawImage(kReelRect.translated(kCassetteClosedRect.topLeft()), reel(1, scale));
    } else {
        // The playlist box: black with green names.
        p.fillRect(kPlaylistRect, Qt::black);
        p.setPen(QColor(0, 0xC0, 0));
        p.setFont(labelFont(11, false));
        const char* names[] = {"Песня о тревожной молодости.mp3", "Концерт.avi", "Запись 1983.wav"};
        // Text is placed by its baseline: the three names sit 13, 27 and 41 units below the top of
        // the list.
        for (int i = 0; i < 3; ++i)
            p.drawText(QPointF(kPlaylistRect.left() + 3, kPlaylistRect.top() + 13 + 14 * i),
                       QString::fromUtf8(names[i]));
        // Drawn after the list, so the cassette picture covers any names that reach beneath it.
        if (look == Look::Lid)
            p.drawImage(kCassetteLidRect, img({320, 116}, paintCassetteLid));
        else
            p.drawImage(kCassetteOpenRect, img({330, 59}, paintCassetteOpen));
    }
    // The window's own controls, roughly: hatched wheel grounds, labels, readouts, the outline.
    for (QRectF r : {QRectF(48, 340, 29, 71), QRectF(140, 338, 29, 71), QRectF(66, 418, 87, 25)}) {
        p.fillRect(r, QColor(0x80, 0x80, 0x80));
        // The width tells the lying wheel (87) from the two upright ones (29). The hatching runs
        // across the direction of each wheel's length.
        p.fillRect(r, QBrush(Qt::black, r.width() > 60 ? Qt::VerPattern : Qt::HorPattern));
    }
    for (QRectF r : {QRectF(52, 344, 20, 64), QRectF(144, 340, 21, 65), QRectF(72, 422, 75, 18)}) {
        // The shading follows the wheel's long side, dark at both ends and light in the middle,
        // which makes the flat strip look like a drum. The width test again picks out the lying
        // one.
        QLinearGradient g(r.topLeft(), r.width() > 60 ? r.topRight() : r.bottomLeft());
        g.setColorAt(0, QColor(40, 40, 40));
        g.setColorAt(0.5, QColor(190, 190, 190));
        g.setColorAt(1, QColor(40, 40, 40));
        p.fillRect(r, g);
    }
    p.setPen(Qt::black);
    p.setFont(labelFont(11, true));
    p.drawText(QPointF(34, 331), QStringLiteral("Громкость"));
    p.drawText(QPointF(130, 331), QStringLiteral("Скорость"));
    p.drawText(QPointF(92, 401), QStringLiteral("Баланс"));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setFont(labelFont(13, true));
    p.drawText(QPointF(78, 381), QStringLiteral("50%"));
    p.drawText(QPointF(170, 379), QStringLiteral("100%"));
    p.setPen(QPen(QColor(0xFF, 0x80, 0x80), 2));
    // The rectangle is only an outline; a brush left over from earlier drawing would fill it.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(86, 288, 55, 25));
    // Keys: the six piano keys from the key pictures, the record key from its own.
    const QImage key = cutBlack(img({47, 67}, [](QPainter& q) { paintPianoKey(q, false, false); }));
    const QImage keyDown =
        cutBlack(img({47, 67}, [](QPainter& q) { paintPianoKey(q, true, false); }));
    for (int k = 0; k < 7; ++k) {
        // Position 1 belongs to the record key, which has a picture of a different size and is
        // drawn after the loop.
        if (k == 1) continue;
        // Exactly one piano key is down in each look: number 4 with the closed cassette, number 0
        // in the other two.
        const bool down = look == Look::Closed ? k == 4 : k == 0;
        p.drawImage(QRectF(kKeyLefts[k], 396, 47, 67), down ? keyDown : key);
    }
    p.drawImage(QRectF(258, 394, 42, 65),
                img({42, 65}, [](QPainter& q) { paintRecordKey(q, false, false); }));
    p.drawImage(QRectF(484, 4, 29, 25), img({29, 25}, paintExitButton));
    p.drawImage(QRectF(448, 4, 29, 25), img({29, 25}, paintFullScreenButton));
    p.fillRect(QRectF(218, 462, 297, 7), Qt::black);
    // Shows the position bar at 40 percent: the 106 by 10 picture is stretched to 118.8 by 7 over
    // the black track.
    p.drawImage(QRectF(218, 462, 297 * 0.4, 7), img({106, 10}, paintSliderBar));
    p.restore();
}

QImage preview(int scale) {
    const QSize window(502, 469);
    const int gap = 10;
    // Three windows of 502 with two gaps of 10 make the sheet 1526 wide; 120 units below the
    // windows hold the small pictures.
    QImage sheet =
        render(QSize(3 * window.width() + 2 * gap, window.height() + 120), scale, [&](QPainter& p) {
            p.fillRect(QRectF(0, 0, 3 * window.width() + 2 * gap, window.height() + 120),
                       QColor(90, 96, 104));
            int i = 0;
            for (Look look : {Look::Closed, Look::Lid, Look::Open}) {
                p.save();
                // The windows start at x 0, 512 and 1024. The counter moves on inside the
                // expression, so it must be used once per pass.
                p.translate(i++ * (window.width() + gap), 0);
                // The deck picture, 547 by 574, is larger than the window and would otherwise
                // spill over the next look and the strip below.
                p.setClipRect(QRectF(0, 0, window.width(), window.height()));
                composeWindow(p, scale, look);
                p.restore();
            }
            // The small pictures, and the four states of each key, along the bottom.
            double x = 10;
            const double y = window.height() + 12;
            // Places a picture at x and then moves x past it with a gap of 8, so the order of the
            // calls is the order from left to right.
            auto put = [&](QSize size, const PaintFn& f) {
                p.drawImage(QRectF(QPointF(x, y), QSizeF(size)), render(size, scale, f));
                x += size.width() + 8;
            };
            // The two low bits of s select the state: 1 is pressed, 2 is lit, 3 is both.
            for (int s = 0; s < 4; ++s)
                put({47, 67}, [s](QPainter& q) { paintPianoKey(q, s & 1, s & 2); });
            for (int s = 0; s < 4; ++s)
                put({42, 65}, [s](QPainter& q) { paintRecordKey(q, s & 1, s & 2); });
            for (int ph = 1; ph <= 3; ++ph) {
                p.drawImage(QRectF(x, y, 187, 28), reel(ph, scale));
                // The same reel picture is repeated 34 units lower, which leaves a gap of 6 below
                // its height of 28.
                p.drawImage(QRectF(x, y + 34, 187, 28), reel(ph, scale));
                x += 195;
            }
            // The second row starts 72 below the first, clear of the tallest key at 67.
            const double y2 = y + 72;
            x = 10;
            auto put2 = [&](QSize size, const PaintFn& f) {
                p.drawImage(QRectF(QPointF(x, y2), QSizeF(size)), render(size, scale, f));
                x += size.width() + 8;
            };
            put2({22, 17}, [](QPainter& q) { paintBarIcon(q, BarIcon::Play); });
            put2({22, 17}, [](QPainter& q) { paintBarIcon(q, BarIcon::Pause); });
            put2({22, 17}, [](QPainter& q) { paintBarIcon(q, BarIcon::Stop); });
            put2({24, 17}, [](QPainter& q) { paintBarIcon(q, BarIcon::NormalScreen); });
            put2({106, 10}, paintSliderBar);
            put2({32, 32}, paintKeyCursor);
            put2({64, 64}, paintIcon);
            put2({330, 59}, paintCassetteOpen);
            put2({320, 116}, paintCassetteLid);
        });
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt's font classes need a running application object, so this comes before any font is loaded
    // or text painted.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"art", "Output folder of the window's pictures.", "dir"});
    parser.addOption({"images", "Output folder of the key pictures.", "dir"});
    parser.addOption({"icons", "Output folder of the desktop icons.", "dir"});
    parser.addOption(
        {"fonts", "Folder of the DejaVu fonts.", "dir", "/usr/share/fonts/truetype/dejavu"});
    parser.addOption({"preview", "Also write a composed preview (and FILE@2x).", "file"});
    parser.process(app);
    // The faces are needed for lettering, so a missing one ends the run before any folder or
    // picture is created.
    if (!loadFonts(parser.value("fonts"))) return 1;

    Writer w;
    // Returns an empty string when the option was not given, which skips that group of pictures.
    // If the folder cannot be created the path is still returned: the failure is recorded, and the
    // group's pictures are attempted anyway.
    auto folder = [&](const char* opt) {
        const QString d = parser.value(opt);
        if (!d.isEmpty() && !QDir().mkpath(d)) {
            std::fprintf(stderr, "generate_art: cannot create %s\n", qPrintable(d));
            w.ok = false;
        }
        return d;
    };

    if (const QString art = folder("art"); !art.isEmpty()) {
        w.png(art, "deck", {547, 574}, paintDeck);
        w.png(art, "cassette_open", {330, 59}, paintCassetteOpen);
        w.png(art, "cassette_lid", {320, 116}, paintCassetteLid);
        w.png(art, "cassette_closed", {308, 150}, [](QPainter& p) { paintCassetteClosed(p, 0); });
        for (int ph = 1; ph <= 3; ++ph)
            for (int s : {1, 2})
                w.save(reel(ph, s), art + QString("/reel%1%2.png").arg(ph).arg(s == 2 ? "@2x" : ""),
                       "png");
        const char* recordNames[] = {"record_normal", "record_down", "record_hover",
                                     "record_down_hover"};
        for (int st = 0; st < 4; ++st) {
            // Has to match the order of recordNames: 1 and 3 are the pressed names, 2 and 3 the
            // hover ones.
            const bool down = st == 1 || st == 3, lit = st >= 2;
            w.png(art, recordNames[st], {42, 65},
                  [=](QPainter& p) { paintRecordKey(p, down, lit); });
        }
        w.png(art, "exit", {29, 25}, paintExitButton);
        w.png(art, "fullscreen", {29, 25}, paintFullScreenButton);
        w.png(art, "bar_play", {22, 17}, [](QPainter& p) { paintBarIcon(p, BarIcon::Play); });
        w.png(art, "bar_pause", {22, 17}, [](QPainter& p) { paintBarIcon(p, BarIcon::Pause); });
        w.png(art, "bar_stop", {22, 17}, [](QPainter& p) { paintBarIcon(p, BarIcon::Stop); });
        w.png(art, "bar_normal_screen", {24, 17},
              [](QPainter& p) { paintBarIcon(p, BarIcon::NormalScreen); });
        w.png(art, "slider_bar", {106, 10}, paintSliderBar);
        w.png(art, "key_cursor", {32, 32}, paintKeyCursor);
        w.png(art, "icon64", {64, 64}, paintIcon);
    }
    if (const QString images = folder("images"); !images.isEmpty()) {
        // "1а" carries U+0430 CYRILLIC SMALL LETTER A, "2a" a Latin a: the program asks for both.
        const struct {
            // The name carries the state: 1 is the plain key, 2 the pressed one, and an added
            // letter marks the lit version of each.
            QString name;
            bool down, lit;
        } keys[] = {{QStringLiteral("1"), false, false},
                    {QStringLiteral("2"), true, false},
                    {QStringLiteral("1\u0430"), false, true},
                    {QStringLiteral("2a"), true, true}};
        // The four pictures the program asks for, and beside each the one for screens of twice
        // the density ("1@2x.jpg"); the keys' shape and hit test stay in the 1x key's pixels.
        for (const auto& k : keys)
            for (int s : {1, 2})
                w.save(render({47, 67}, s, [&](QPainter& p) { paintPianoKey(p, k.down, k.lit); }),
                       images + '/' + k.name + (s == 2 ? "@2x" : "") + ".jpg", "jpg", 100);
    }
    // The icon is always painted in a 64-unit square; scales 1, 2 and 4 give the files for 64, 128
    // and 256 pixels.
    if (const QString icons = folder("icons"); !icons.isEmpty())
        for (int s : {1, 2, 4})
            w.save(render({64, 64}, s, paintIcon), icons + QString("/tarvina-%1.png").arg(64 * s),
                   "png");
    if (const QString file = parser.value("preview"); !file.isEmpty()) {
        w.save(preview(1), file, "png");
        QString big = file;
        big.insert(big.endsWith(".png") ? big.size() - 4 : big.size(), "@2x");
        w.save(preview(2), big, "png");
    }
    return w.ok ? 0 : 1;
}
