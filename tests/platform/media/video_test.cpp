// The picture: our own widget on the owner, placed in owner pixels, letterboxed on black,
// raised above its siblings, without a pointer when asked, gone with the engine. On X11 (the
// entry media_video_x11) the X sink draws it into the widget's own window; elsewhere the widget
// paints it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "platform/media/gst_engine.h"
#include "platform/media/gst_engine_testing.h"
#include "platform/media/gst_video_output.h"
#include "tests/platform/media/media_fixture.h"

namespace tarvina::test {
namespace {

bool isBlack(QRgb c) { return qRed(c) < 16 && qGreen(c) < 16 && qBlue(c) < 16; }
// The clip's background, 0x2040c0.
bool isClipBlue(QRgb c) { return qBlue(c) > 150 && qRed(c) < 80 && qGreen(c) < 110; }

bool drawnBySink(const VideoPicture& picture) {
    return picture.testAttribute(Qt::WA_PaintOnScreen);
}

// What the picture shows: its window's content when the sink draws it, else what it paints.
QImage shown(VideoPicture& picture) {
    if (drawnBySink(picture)) return picture.screen()->grabWindow(picture.winId()).toImage();
    return picture.grab().toImage();
}

struct VideoOnOwner : ::testing::Test {
    void SetUp() override {
        owner.resize(400, 300);
        sibling = new QWidget(&owner);
        sibling->setGeometry(0, 0, 400, 300);
        owner.show();
        engine->RenderFile(media(file));
        engine->SetWindowStyle(0x06000000);
        engine->SetOwner(&owner);
        engine->SetLeft(10);
        engine->SetTop(20);
        engine->SetWidth(200);
        engine->SetHeight(100);
        engine->SetHideCursor(true);
        picture = gstEnginePicture(*engine);
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !picture->frame().isNull(); }));  // the preroll frame
    }
    const char* file = "clip.avi";
    QWidget owner;
    QWidget* sibling = nullptr;
    std::shared_ptr<MediaEngine> engine = makeGstEngine();
    QPointer<VideoPicture> picture;
};

TEST_F(VideoOnOwner, PlacedInOwnerPixelsAboveSiblingsWithoutPointer) {
    EXPECT_EQ(engine->WindowStyle(), 0x06000000);
    EXPECT_EQ(picture->parentWidget(), &owner);
    EXPECT_EQ(picture->geometry(), QRect(10, 20, 200, 100));
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(owner.childAt(50, 50), picture.data());
    EXPECT_EQ(picture->cursor().shape(), Qt::BlankCursor);
    // Prerolled before it had a place: the painting widget scales that frame until the next.
    if (!drawnBySink(*picture)) {
        EXPECT_EQ(picture->frame().size(), QSize(160, 120));
    }
    // From then on the pipeline scales the picture to fit the place, and the widget only copies.
    engine->Run();
    EXPECT_TRUE(waitUntil([&] { return picture->frame().size() == QSize(133, 100); }));
}

TEST_F(VideoOnOwner, DrawnByTheSinkOnX11Only) {
    EXPECT_EQ(drawnBySink(*picture), QGuiApplication::platformName() == QLatin1String("xcb"));
    if (!drawnBySink(*picture)) return;
    EXPECT_NE(picture->internalWinId(), 0u);
    EXPECT_EQ(sibling->internalWinId(), 0u);  // the owner's other widgets keep no window
    // The sink does not scale: a paused picture is prerolled again at its place's size.
    EXPECT_TRUE(waitUntil([&] { return picture->frame().size() == QSize(133, 100); }));
    engine->SetWidth(100);
    engine->SetHeight(200);
    EXPECT_TRUE(waitUntil([&] { return picture->frame().size() == QSize(100, 75); }));
    EXPECT_FALSE(engine->CurrentPosition() > 0.05);  // where it was
}

// Black at the first points and the clip at the others, once it shows (the sink's window takes
// the new place's frame a moment later).
void expectShows(VideoPicture& picture, QSize size, std::initializer_list<QPoint> black,
                 std::initializer_list<QPoint> clip) {
    const auto matches = [&](const QImage& shot) {
        if (shot.size() != size) return false;
        for (const QPoint p : black) {
            if (!isBlack(shot.pixel(p))) return false;
        }
        for (const QPoint p : clip) {
            if (!isClipBlue(shot.pixel(p))) return false;
        }
        return true;
    };
    QImage shot;
    EXPECT_TRUE(waitUntil([&] { return matches(shot = shown(picture)); }, 3000))
        << "shown " << shot.width() << "x" << shot.height();
}

// 160 x 120 in 200 x 100: 133 x 100 in the middle, black bars of 33 pixels each side.
void expectWideLetterbox(VideoPicture& picture) {
    expectShows(picture, {200, 100}, {{5, 50}, {194, 50}}, {{40, 5}, {160, 95}});
}

// Full width in a tall rectangle: bars above and below.
void expectTallLetterbox(VideoPicture& picture) {
    expectShows(picture, {100, 200}, {{50, 10}, {50, 190}}, {{3, 70}, {96, 130}});
}

TEST_F(VideoOnOwner, LetterboxedOnBlackKeepingTheShape) {
    // The prerolled frame, scaled by the widget, in either place; then frames the pipeline
    // scaled to the place, also after the place has changed while playing.
    expectWideLetterbox(*picture);
    engine->SetWidth(100);
    engine->SetHeight(200);
    expectTallLetterbox(*picture);
    engine->SetWidth(200);
    engine->SetHeight(100);
    engine->Run();
    ASSERT_TRUE(waitUntil([&] { return picture->frame().size() == QSize(133, 100); }));
    expectWideLetterbox(*picture);
    engine->SetWidth(100);
    engine->SetHeight(200);
    ASSERT_TRUE(waitUntil([&] { return picture->frame().size() == QSize(100, 75); }));
    expectTallLetterbox(*picture);
    shown(*picture).save(QString("%1/letterbox.png").arg(scratchDir()));
}

TEST_F(VideoOnOwner, FramesFollowPlayback) {
    const QImage first = picture->frame().copy();
    const QImage firstShown = shown(*picture);
    engine->Run();
    // The ball moves: a later frame differs from the first, and so does what is shown.
    EXPECT_TRUE(waitUntil([&] { return picture->frame() != first; }));
    EXPECT_TRUE(waitUntil([&] { return shown(*picture) != firstShown; }));
}

// The picture keeps the frame it shows; the sink must still be free to preroll the next one
// (GStreamer reports a critical, which fails the test, when a sample it reuses is held).
TEST_F(VideoOnOwner, SeeksPausedAndPlayingWhileAFrameIsShown) {
    for (const double to : {1.0, 0.4, 1.5}) {
        const QImage before = picture->frame().copy();
        engine->SetCurrentPosition(to);
        settle(*engine);
        EXPECT_TRUE(waitUntil([&] { return picture->frame() != before; })) << "paused at " << to;
    }
    engine->Run();
    ASSERT_TRUE(waitUntil([&] { return engine->CurrentPosition() > 1.7; }));
    engine->SetCurrentPosition(0.5);
    EXPECT_TRUE(waitUntil([&] { return engine->CurrentPosition() > 0.7; }));
}

TEST_F(VideoOnOwner, RemovedWithTheEngine) {
    engine->Run();
    engine.reset();
    EXPECT_TRUE(picture.isNull());
}

TEST_F(VideoOnOwner, OwnerDestroyedFirstLeavesNoDanglingPicture) {
    engine->Run();
    auto* second = new QWidget;
    second->resize(100, 100);
    second->show();
    engine->SetOwner(second);
    EXPECT_EQ(picture->parentWidget(), second);
    engine->SetLeft(0);
    engine->SetTop(0);
    engine->SetWidth(100);
    engine->SetHeight(100);
    expectShows(*picture, {100, 100}, {{50, 4}}, {{50, 50}});  // 100 x 75 across the middle
    delete second;  // takes the picture, and the window the sink drew into, with it
    EXPECT_TRUE(picture.isNull());
    EXPECT_NO_THROW(engine->SetLeft(5));
    EXPECT_NO_THROW(engine->SetHideCursor(false));
    EXPECT_TRUE(waitUntil([&] { return engine->CurrentPosition() > 0.2; }));
    engine.reset();
}

}  // namespace
}  // namespace tarvina::test
