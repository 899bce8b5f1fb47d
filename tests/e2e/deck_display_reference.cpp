// For the end-to-end test of the deck's display: the cassette's label as the window draws it for
// a name, written to a PNG, and where the display's parts lie in the window, one per line:
//   deck_display_reference NAME OUT.png
// prints "label X Y W H", "needle X Y W H" and "counter X Y W H" in window pixels.
#include <QApplication>
#include <QTextStream>

#include "assets/art.h"
#include "assets/artwork.h"
#include "controls/deck_display/cassette_label.h"
#include "platform/picture_box.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: deck_display_reference NAME OUT.png\n";
        return 2;
    }
    using namespace tarvina;
    // The window shows deck.png from (14, 2).
    const QPointF deckInWindow(-14, -2);
    PictureBox cassette;
    cassette.setPicture(loadArtwork(QStringLiteral("cassette_closed"), 1.0));
    cassette.setAutoSize(true);
    auto* label = new CassetteLabel(&cassette);
    label->setGeometry(art::kLabelWritingRect.toAlignedRect());
    label->setName(QString::fromLocal8Bit(argv[1]));
    const QRect inCassette = art::kLabelWritingRect.toAlignedRect();
    if (!cassette.grab(inCassette).save(QString::fromLocal8Bit(argv[2]))) return 1;
    QTextStream out(stdout);
    auto put = [&](const char* what, QRectF r) {
        const QRect w = r.translated(deckInWindow).toAlignedRect();
        out << what << ' ' << w.x() << ' ' << w.y() << ' ' << w.width() << ' ' << w.height() << '\n';
    };
    put("label", art::kLabelWritingRect.translated(art::kCassetteClosedRect.topLeft()));
    put("needle", art::kMeterFaceRect);
    put("counter", art::kCounterRect);
    return 0;
}
