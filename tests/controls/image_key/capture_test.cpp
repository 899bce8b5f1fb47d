// The capture service: who holds the mouse, and where the mouse events go meanwhile.
#include "platform/capture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <memory>

namespace tarvina {
namespace {

class Probe : public QWidget {
  public:
    using QWidget::QWidget;
    int moves = 0;

  protected:
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

class Capture : public ::testing::Test {
  protected:
    void SetUp() override {
        top = std::make_unique<QWidget>();
        top->resize(200, 100);
        a = new Probe(top.get());
        a->setGeometry(0, 0, 50, 50);
        a->setMouseTracking(true);
        b = new Probe(top.get());
        b->setGeometry(100, 0, 50, 50);
        b->setMouseTracking(true);
        top->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top.get()));
    }
    void TearDown() override {
        ReleaseCapture();
        top.reset();
    }
    std::unique_ptr<QWidget> top;
    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(Capture, HolderGetsTheMovesOverOtherWidgets) {
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(GetCapture(), a);
    QTest::mouseMove(top->windowHandle(), QPoint(120, 20));
    EXPECT_GT(a->moves, 0);
    EXPECT_EQ(b->moves, 0);

    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    QTest::mouseMove(top->windowHandle(), QPoint(125, 25));
    EXPECT_GT(b->moves, 0);
}

TEST_F(Capture, TakingItOverReturnsThePreviousHolder) {
    SetCapture(a);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(GetCapture(), b);
    EXPECT_EQ(QWidget::mouseGrabber(), b);
}

TEST_F(Capture, HiddenOrDestroyedHolderNoLongerHoldsIt) {
    SetCapture(a);
    a->hide();
    EXPECT_EQ(GetCapture(), nullptr);
    SetCapture(a);  // a hidden widget cannot take it
    EXPECT_EQ(GetCapture(), nullptr);

    SetCapture(b);
    delete b;
    b = nullptr;
    EXPECT_EQ(GetCapture(), nullptr);
}

// A box that blocks the holder's window would otherwise never get a click: the grab would keep
// sending them to the window it blocks.
TEST_F(Capture, ModalBoxOrPopupTakesItAwayAnOrdinaryWindowDoesNot) {
    SetCapture(a);
    QWidget other;
    other.show();
    EXPECT_EQ(GetCapture(), a);

    QDialog box(top.get());
    box.setModal(true);
    box.show();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    box.hide();

    SetCapture(b);
    QMenu menu;
    menu.addAction(QStringLiteral("Очистить"));
    menu.popup(top->mapToGlobal(QPoint(20, 20)));
    EXPECT_NE(GetCapture(), b);
    menu.hide();
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace tarvina
