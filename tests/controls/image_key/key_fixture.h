#pragma once
// A deck window with one key on it, driven by real mouse input through the window (so Qt's
// delivery, the capture and the mask all take part, as they do for a user).

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "controls/image_key/gui_button.h"
#include "key_pictures.h"
#include "platform/capture.h"

namespace tarvina::testing {

// The deck under the key: counts the presses that reach it instead of a key.
class Deck : public QWidget {
  public:
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

enum class Kind { Push, Toggle, Latching };

inline void setKind(GUI_Button& key, Kind kind) {
    key.SetSelectable(kind != Kind::Push);
    key.SetPressed_key(kind == Kind::Latching);
}

class KeyFixture : public ::testing::Test {
  protected:
    static constexpr QSize kKeySize{40, 60};
    static constexpr QPoint kKeyAt{50, 40};

    void SetUp() override {
        deck = std::make_unique<Deck>();
        deck->resize(200, 160);
        key = new GUI_Button(deck.get());
        pics = makeKeyPictures(kKeySize);
        givePictures(*key, pics);
        key->move(kKeyAt);
        key->MouseDown = [this](int16_t& b, int16_t& s, float& x, float& y) {
            downs.push_back({b, s, x, y, key->shownPicture()});
            if (onMouseDown) onMouseDown();
        };
        deck->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(deck.get()));
        // Qt drops a move to where the pointer already is; start every test from one spot.
        moveTo({1, 1});
        moveTo(outside());
    }
    void TearDown() override {
        // Let go of any held button so the next test starts clean.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (QGuiApplication::mouseButtons() & b) release(b, outside());
        }
        ReleaseCapture();
        deck.reset();
    }

    QWindow* window() const { return deck->windowHandle(); }
    // Points in deck coordinates.
    QPoint centre() const { return key->geometry().center(); }
    QPoint outside() const { return {10, 10}; }
    QPoint inKey(int x, int y) const { return key->geometry().topLeft() + QPoint(x, y); }

    void moveTo(QPoint p) { QTest::mouseMove(window(), p); }
    void press(Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mousePress(window(), b, m, p);
    }
    void release(Qt::MouseButton b, QPoint p) { QTest::mouseRelease(window(), b, {}, p); }
    void click(Qt::MouseButton b = Qt::LeftButton) {
        moveTo(centre());
        press(b, centre());
        release(b, centre());
    }

    struct Down {
        int16_t button, shift;
        float x, y;
        Picture shownDuring;  // the look while the owner's handler ran
    };

    std::unique_ptr<Deck> deck;
    GUI_Button* key = nullptr;
    KeyPictures pics;
    std::vector<Down> downs;
    std::function<void()> onMouseDown;
};

}  // namespace tarvina::testing
