// A window with the deck's seven keys and both position bars, for looking at them under Xvfb.
// Each look carries its name: N rest, H hover, D down, DH down-hover, X disabled.
// Keys from the left: push (open), record (push, red), latching, push (stop), latching, latching,
// toggle (pause); the second latching key starts disabled and is enabled by a click on the first.
// Given an Images folder (keys_demo <folder>), the keys wear the deck's own key pictures instead.
#include <QApplication>
#include <QLabel>
#include <QPainter>

#include "controls/image_key/gui_button.h"
#include "controls/position_slider/slider_blue.h"
#include "key_pictures.h"

using namespace tarvina;
using namespace tarvina::testing;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget deck;
    deck.setWindowTitle(QStringLiteral("Тарвина-412: клавиши"));
    deck.resize(420, 200);
    QPalette pal = deck.palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    deck.setPalette(pal);
    deck.setAutoFillBackground(true);

    QLabel* status = new QLabel(&deck);
    status->setGeometry(10, 170, 400, 20);

    KeyPictures pics = makeKeyPictures({47, 67}, true);
    if (argc > 1) {
        const QString dir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
        pics.normal = pics.disabled = pics.mask = loadPicture(dir + QStringLiteral("1.jpg"));
        pics.down = loadPicture(dir + QStringLiteral("2.jpg"));
        pics.mouseMove = loadPicture(dir + QStringLiteral("1а.jpg"));  // Cyrillic а
        pics.selectedHover = loadPicture(dir + QStringLiteral("2a.jpg"));
    }
    struct KeySetup {
        bool selectable, latching, enabled;
    };
    const KeySetup setups[] = {{false, false, true}, {false, false, true}, {true, true, true},
                               {false, false, true}, {true, true, false},  {true, true, true},
                               {true, false, true}};
    std::vector<GUI_Button*> keys;
    QImage hand(32, 32, QImage::Format_ARGB32);
    hand.fill(Qt::transparent);
    {
        QPainter p(&hand);
        p.fillRect(14, 2, 4, 14, Qt::white);
        p.fillRect(9, 14, 14, 16, Qt::white);
    }
    for (int i = 0; i < 7; ++i) {
        auto* key = new GUI_Button(&deck);
        givePictures(*key, pics);
        key->SetSelectable(setups[i].selectable);
        key->SetPressed_key(setups[i].latching);
        key->SetMouseIcon(makePicture(hand));
        key->SetMousePointer(99);
        key->setGeometry(10 + i * 57, 20, 47, 67);
        if (!setups[i].enabled) key->SetEnabled(false);
        if (i == 3) key->setToolTip(QStringLiteral("Стоп"));
        key->MouseDown = [i, status, &keys](int16_t& b, int16_t&, float& x, float& y) {
            status->setText(QStringLiteral("MouseDown key %1 button %2 at %3,%4")
                                .arg(i)
                                .arg(b)
                                .arg(double(x))
                                .arg(double(y)));
            if (i == 2) keys[4]->SetEnabled(true);
        };
        keys.push_back(key);
    }
    auto* deckBar = new SliderBlue(&deck);
    deckBar->setGeometry(10, 110, 297, 7);
    auto* wideBar = new SliderBlue(&deck);
    wideBar->setGeometry(10, 130, 341, 21);
    wideBar->setToolTip(QStringLiteral("Прошло времени"));
    deckBar->value(30);
    wideBar->value(60);
    for (SliderBlue* bar : {deckBar, wideBar}) {
        bar->ValueChanged = [status, bar](int32_t& p) {
            status->setText(
                QStringLiteral("ValueChanged %1 (bar %2 twips)").arg(p).arg(bar->barWidthTwips()));
        };
    }
    deck.show();
    return app.exec();
}
