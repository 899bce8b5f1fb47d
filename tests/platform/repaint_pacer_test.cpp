#include "platform/repaint_pacer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QTest>
#include <memory>

namespace tarvina {
namespace {

// A child that counts its paints, and a window that counts the repaint cycles (the requests
// that reached it).
class Counted : public QWidget {
  public:
    using QWidget::QWidget;
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::gray);
    }
};

class Window : public QWidget {
  public:
    int cycles = 0;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest) ++cycles;
        return QWidget::event(e);
    }
};

class RepaintPacerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<Window>();
        window->resize(200, 100);
        a = new Counted(window.get());
        a->setGeometry(0, 0, 100, 100);
        b = new Counted(window.get());
        b->setGeometry(100, 0, 100, 100);
        pacer = new RepaintPacer(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The first paint of both children, and whatever else it brought along.
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->paints > 0 && b->paints > 0; }));
        QCoreApplication::processEvents();
        a->paints = b->paints = window->cycles = 0;
    }
    std::unique_ptr<Window> window;
    Counted* a = nullptr;
    Counted* b = nullptr;
    RepaintPacer* pacer = nullptr;
};

TEST_F(RepaintPacerTest, WithoutPacingARepaintGoesOutAtOnce) {
    a->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(a->paints, 1);
}

TEST_F(RepaintPacerTest, ChangesBetweenFramesReachTheScreenTogetherAtTheFrame) {
    pacer->setPacing(true);
    a->update();
    QCoreApplication::processEvents();
    b->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(a->paints + b->paints, 0);
    EXPECT_TRUE(pacer->holding());
    pacer->frame();
    EXPECT_EQ(a->paints, 1);
    EXPECT_EQ(b->paints, 1);
    EXPECT_EQ(window->cycles, 1);
    EXPECT_FALSE(pacer->holding());
}

TEST_F(RepaintPacerTest, AFrameTakesWhatChangedForItWithoutWaitingForTheEventLoop) {
    pacer->setPacing(true);
    a->update();  // its request is posted, not yet delivered
    pacer->frame();
    EXPECT_EQ(a->paints, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->cycles, 1);
}

TEST_F(RepaintPacerTest, WhatWaitsIsPaintedWhenFramesStopOrPacingEnds) {
    pacer->setPacing(true);
    a->update();
    QCoreApplication::processEvents();
    QTest::qWait(20);
    EXPECT_EQ(a->paints, 0);
    // No frame came: painted all the same, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return a->paints > 0; }));
    EXPECT_EQ(a->paints, 1);

    b->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(b->paints, 0);
    pacer->setPacing(false);
    EXPECT_EQ(b->paints, 1);
}

TEST_F(RepaintPacerTest, InputIsAnsweredAtOnce) {
    pacer->setPacing(true);
    a->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(a->paints, 0);
    // A press paints what waited, and the press's own changes go out without waiting for a frame.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, QPoint(150, 50));
    EXPECT_EQ(a->paints, 1);
    b->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(b->paints, 1);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, QPoint(150, 50));
    // Some time after the input, pacing holds again.
    QTest::qWait(250);
    a->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(a->paints, 1);
}

TEST_F(RepaintPacerTest, APictureWithItsOwnClockCarriesTheOtherChanges) {
    pacer->setPacing(true);
    a->update();  // the video
    frameReady(a);
    EXPECT_EQ(a->paints, 1);
    // The deck's own frame leaves its change for the picture's next frame, which is close.
    b->update();
    QCoreApplication::processEvents();
    pacer->frame();
    EXPECT_EQ(b->paints, 0);
    a->update();
    frameReady(a);
    EXPECT_EQ(a->paints, 2);
    EXPECT_EQ(b->paints, 1);
    EXPECT_EQ(window->cycles, 2);
}

}  // namespace
}  // namespace tarvina
