#include "player/deck_accessibility.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <cmath>

#include "player/frmdshow.h"

namespace tarvina {

namespace {

// A piano key: a button, pressed while it is held down; the latching ones can be checked. Its
// press action is a press of the left button on it, through the same handler as the mouse's.
class KeyAccessible : public QAccessibleWidget {
  public:
    explicit KeyAccessible(GUI_Button* key) : QAccessibleWidget(key, QAccessible::Button) {}
    GUI_Button* key() const { return static_cast<GUI_Button*>(widget()); }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = key()->selected();
        if (key()->selectable()) {
            s.checkable = true;
            s.checked = key()->selected();
        }
        s.disabled = !key()->Enabled();
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (key()->Enabled()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!key()->Enabled()) return;
        int16_t button = 1, shift = 0;
        float x = 0, y = 0;
        if (key()->MouseDown) key()->MouseDown(button, shift, x, y);
        key()->position_MouseDown();
    }
};

// The window: the controls the design places beyond its right edge exist, but nobody sees them,
// and a screen reader is not told of them either.
class DeckWindowAccessible : public QAccessibleWidget {
  public:
    explicit DeckWindowAccessible(QWidget* deck) : QAccessibleWidget(deck, QAccessible::Window) {}
    int childCount() const override { return static_cast<int>(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> children = shown();
        return index >= 0 && index < children.size() ? children[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return static_cast<int>(shown().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

  private:
    QList<QAccessibleInterface*> shown() const {
        QList<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* c = QAccessibleWidget::child(i);
            if (!c) continue;
            const QWidget* w = qobject_cast<const QWidget*>(c->object());
            if (w && w->x() >= px(7530)) continue;  // beyond the deck's edge
            children.append(c);
        }
        return children;
    }
};

// A value between bounds, read from the control each time it is asked for.
class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    ValueAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    void setCurrentValue(const QVariant&) override {}  // set through the deck's own input
    QVariant minimumStepSize() const override { return 1; }
};

class WheelAccessible : public ValueAccessible {
  public:
    explicit WheelAccessible(bvlWHEEL* wheel) : ValueAccessible(wheel, QAccessible::Dial) {}
    const bvlWHEEL* wheel() const { return static_cast<const bvlWHEEL*>(widget()); }
    QVariant currentValue() const override { return int{wheel()->Value()}; }
    QVariant maximumValue() const override { return int{wheel()->Max()}; }
    QVariant minimumValue() const override { return int{wheel()->Min()}; }
};

// A position bar: the share it shows, in per cent.
class BarAccessible : public ValueAccessible {
  public:
    explicit BarAccessible(SliderBlue* bar) : ValueAccessible(bar, QAccessible::Slider) {}
    QVariant currentValue() const override {
        const auto* bar = static_cast<const SliderBlue*>(widget());
        const int track = bar->width() * 15;
        return track > 0 ? static_cast<int>(std::lround(bar->barWidthTwips() * 100.0 / track)) : 0;
    }
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
};

// A picture that reacts to a click (it says so in its tooltip): a button.
class PictureButtonAccessible : public QAccessibleWidget {
  public:
    explicit PictureButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}
};

QAccessibleInterface* deckAccessible(const QString&, QObject* object) {
    if (auto* key = qobject_cast<GUI_Button*>(object)) return new KeyAccessible(key);
    if (auto* deck = qobject_cast<frmdshow*>(object)) return new DeckWindowAccessible(deck);
    if (auto* wheel = qobject_cast<bvlWHEEL*>(object)) return new WheelAccessible(wheel);
    if (auto* bar = qobject_cast<SliderBlue*>(object)) return new BarAccessible(bar);
    if (auto* picture = qobject_cast<PictureBox*>(object); picture && !picture->toolTip().isEmpty())
        return new PictureButtonAccessible(picture);
    return nullptr;
}

void name(QWidget* w, const QString& text) {
    if (w && w->accessibleName().isEmpty()) w->setAccessibleName(text);
}

}  // namespace

void installDeckAccessibility() { QAccessible::installFactory(deckAccessible); }

void nameDeckControls(frmdshow& deck) {
    // Keys 0, 1 and 4 show no tooltip; they get the names of what they do.
    const char* keyNames[] = {"Открыть кассетный отсек",
                              "Перемотка назад",
                              nullptr,
                              nullptr,
                              "Перемотка вперёд",
                              nullptr};
    for (size_t i = 0; i < deck.GUI_Button1.size(); ++i) {
        if (keyNames[i]) name(deck.GUI_Button1[i], QString::fromUtf8(keyNames[i]));
    }
    // A screen reader's user reaches the keys with Tab, as the other controls.
    for (GUI_Button* key : deck.GUI_Button1) key->setFocusPolicy(Qt::TabFocus);
    deck.GUI_Button2->setFocusPolicy(Qt::TabFocus);
    // The wheels are named by the captions above them; the one who touches a wheel focuses its
    // frame, which says the same.
    const std::array<bvlWHEEL*, 3> wheels = {deck.bvlWHEEL3, deck.bvlWHEEL2, deck.bvlWHEEL1};
    for (size_t i = 0; i < wheels.size(); ++i) {
        name(wheels[i], deck.Label1[i]->text());
        name(wheels[i]->picFRAME(), deck.Label1[i]->text());
    }
    name(deck.SliderBlue1[0], deck.SliderBlue1[1]->toolTip());
    name(deck.List1, QStringLiteral("Плейлист"));
    // The counter's tooltip tells the length, and changes with it; the name stays.
    name(deck.tapeCounter, QStringLiteral("Счётчик"));
    // Everything else with a tooltip is named by it.
    for (QWidget* w : deck.findChildren<QWidget*>()) {
        if (!w->toolTip().isEmpty()) name(w, w->toolTip());
    }
}

}  // namespace tarvina
