// The player's three wheels on a grey panel with their values beside them, for looking at and
// driving by hand or with xdotool under Xvfb.
#include <QApplication>
#include <QLabel>

#include "tests/controls/thumbwheel/wheel_fixture.h"

// Shows the player's three wheels in one window, each loaded from its saved settings and paired
// with a label that repeats its Value. The Change handler refreshes the label at every unit the
// wheel passes, so the number can be watched while turning.
int main(int argc, char** argv) {
    using namespace tarvina;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Колёса"));
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    window.setPalette(pal);
    window.resize(200, 150);

    const PropertyBag volume = test::volumeBag();
    const PropertyBag speed = test::speedBag();
    const PropertyBag balance = test::balanceBag();
    struct Place {
        const char* name;
        const PropertyBag* bag;
        QRect geometry;
        QPoint label;
    };
    const Place places[] = {{"bvlWHEEL3", &volume, QRect(20, 20, 20, 64), QPoint(45, 45)},
                            {"bvlWHEEL2", &speed, QRect(110, 18, 21, 65), QPoint(136, 45)},
                            {"bvlWHEEL1", &balance, QRect(40, 110, 75, 18), QPoint(120, 112)}};
    for (const Place& p : places) {
        // The window is the parent and deletes both wheel and label, so the pointers captured by
        // the handler need no owner of their own.
        auto* wheel = new bvlWHEEL(QString::fromLatin1(p.name), &window);
        wheel->ReadProperties(*p.bag);
        wheel->setGeometry(p.geometry);
        // Settings are read first, so the label starts correctly: 50 for volume (the default), 10
        // for speed, 0 for balance.
        auto* label = new QLabel(QString::number(wheel->Value()), &window);
        label->setObjectName(QString::fromLatin1(p.name) + "Value");
        label->move(p.label);
        label->resize(40, 16);
        wheel->Change = [wheel, label] { label->setText(QString::number(wheel->Value())); };
    }
    window.show();
    return app.exec();
}
