#pragma once
// Shared pieces of the thumbwheel tests: recorded message boxes, the player's saved settings for
// its three wheels, and a wheel placed on a shown host window.

#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "controls/thumbwheel/bvl_wheel.h"
#include "platform/message_box.h"
#include "platform/property_bag.h"

namespace tarvina::test {

struct RecordedBox {
    MessageIcon icon;
    QString title;
    QString text;
};

class RecordingMessages final : public MessageService {
  public:
    void show(QWidget*, MessageIcon icon, const QString& title, const QString& text) override {
        boxes.push_back({icon, title, text});
    }
    std::vector<RecordedBox> boxes;
};

// What the player's form stores for its wheels (lower-case keys, as the form holds them).
inline PropertyBag commonWheelBag() {
    PropertyBag bag;
    bag.WriteProperty("bevelheight", 3);
    bag.WriteProperty("buttonshape", -1);
    bag.WriteProperty("frameshape", 0);
    bag.WriteProperty("spinover", 0);
    bag.WriteProperty("wheelelapsed", 255);
    bag.WriteProperty("wheelremain", 12028040);
    return bag;
}
inline PropertyBag volumeBag() {  // bvlWHEEL3
    PropertyBag bag = commonWheelBag();
    bag.WriteProperty("max", 50);
    bag.WriteProperty("min", 1);
    bag.WriteProperty("orientation", 1);
    bag.WriteProperty("incrementdirection", 2);
    return bag;
}
inline PropertyBag speedBag() {  // bvlWHEEL2
    PropertyBag bag = commonWheelBag();
    bag.WriteProperty("max", 20);
    bag.WriteProperty("min", 1);
    bag.WriteProperty("value", 10);
    bag.WriteProperty("orientation", 1);
    bag.WriteProperty("incrementdirection", 2);
    return bag;
}
inline PropertyBag balanceBag() {  // bvlWHEEL1
    PropertyBag bag = commonWheelBag();
    bag.WriteProperty("max", 10);
    bag.WriteProperty("min", -10);
    bag.WriteProperty("value", 0);
    return bag;
}

// A grey host window, shown, holding wheels created as the player creates them.
class WheelHost {
  public:
    WheelHost() : window(std::make_unique<QWidget>()) {
        window->setAutoFillBackground(true);
        QPalette pal = window->palette();
        pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        window->setPalette(pal);
        window->resize(240, 160);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
    }

    bvlWHEEL* add(const QString& name, const PropertyBag* bag, QRect geometry) {
        auto* wheel = new bvlWHEEL(name, window.get(), &messages);
        if (bag != nullptr) wheel->ReadProperties(*bag);
        wheel->setGeometry(geometry);
        wheel->show();
        return wheel;
    }

    // Real mouse input through the window system, at a point given in the wheel's pixels.
    void press(QWidget* wheel, QPoint p) {
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {},
                          wheel->mapTo(window.get(), p));
    }
    void move(QWidget* wheel, QPoint p) {
        QTest::mouseMove(window->windowHandle(), wheel->mapTo(window.get(), p));
    }
    void release(QWidget* wheel, QPoint p) {
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                            wheel->mapTo(window.get(), p));
    }

    RecordingMessages messages;
    std::unique_ptr<QWidget> window;
};

// Records the events of a wheel with the Value seen inside each handler.
struct EventLog {
    explicit EventLog(bvlWHEEL* wheel) {
        wheel->Change = [this, wheel] { changes.push_back(wheel->Value()); };
        wheel->Spin = [this](int16_t sign) { spins.push_back(sign); };
        wheel->PropertyChanged = [this](const QString& p) { changed.push_back(p); };
    }
    std::vector<int16_t> changes;
    std::vector<int16_t> spins;
    QStringList changed;
};

}  // namespace tarvina::test
