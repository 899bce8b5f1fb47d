// Presses, releases and moves as the owner and the user see them.
#include <QDialog>
#include <QImage>

#include "key_fixture.h"

namespace tarvina::testing {
namespace {

using KeyMouse = KeyFixture;

TEST_F(KeyMouse, MouseDownComesBeforeThePressedLookWithSurfacePixels) {
    moveTo(inKey(10, 20));
    press(Qt::LeftButton, inKey(10, 20), Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].button, 1);
    EXPECT_EQ(downs[0].shift, 3);
    EXPECT_FLOAT_EQ(downs[0].x, 10.f);
    EXPECT_FLOAT_EQ(downs[0].y, 20.f);
    EXPECT_EQ(downs[0].shownDuring, pics.mouseMove);
    EXPECT_EQ(key->shownPicture(), pics.down);
}

TEST_F(KeyMouse, LatchingKeyReleasedByItsOwnerDuringThePressEndsDown) {
    setKind(*key, Kind::Latching);
    // The transport handler releases every key, the pressed one included, before it goes down.
    onMouseDown = [this] { key->position(); };
    click();
    EXPECT_TRUE(key->selected());
    EXPECT_EQ(key->shownPicture(), pics.down);
    EXPECT_EQ(downs.size(), 1u);
}

struct ButtonCase {
    Qt::MouseButton button;
    int16_t code;
};

class KeyButtons : public KeyFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(KeyButtons, AnyButtonPressesLatchesAndToggles) {
    const Qt::MouseButton b = GetParam().button;
    setKind(*key, Kind::Latching);
    click(b);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].button, GetParam().code);
    EXPECT_TRUE(key->selected());

    key->position();
    setKind(*key, Kind::Toggle);
    click(b);
    EXPECT_TRUE(key->selected());
    click(b);
    EXPECT_FALSE(key->selected());
    EXPECT_EQ(downs.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, KeyButtons,
                         ::testing::Values(ButtonCase{Qt::LeftButton, 1},
                                           ButtonCase{Qt::RightButton, 2},
                                           ButtonCase{Qt::MiddleButton, 4}));

class KeyLeftWhilePressed : public KeyFixture, public ::testing::WithParamInterface<Kind> {};

TEST_P(KeyLeftWhilePressed, ReleaseOutsideReachesNoKey) {
    setKind(*key, GetParam());
    moveTo(centre());
    press(Qt::LeftButton, centre());
    moveTo(outside());
    EXPECT_EQ(key->shownPicture(), pics.normal);
    EXPECT_NE(GetCapture(), key);
    release(Qt::LeftButton, outside());
    EXPECT_FALSE(key->selected());
    EXPECT_EQ(key->shownPicture(), pics.normal);
    EXPECT_EQ(downs.size(), 1u);  // the owner had its press all the same
}

TEST_P(KeyLeftWhilePressed, ComingBackBeforeTheReleaseCountsAgain) {
    setKind(*key, GetParam());
    moveTo(centre());
    press(Qt::LeftButton, centre());
    moveTo(outside());
    moveTo(centre());
    release(Qt::LeftButton, centre());
    EXPECT_EQ(key->selected(), GetParam() != Kind::Push);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeyLeftWhilePressed,
                         ::testing::Values(Kind::Push, Kind::Toggle, Kind::Latching),
                         [](const ::testing::TestParamInfo<Kind>& i) {
                             return std::string(i.param == Kind::Push     ? "Push"
                                                : i.param == Kind::Toggle ? "Toggle"
                                                                          : "Latching");
                         });

TEST_F(KeyMouse, BoxOpenedByThePressLeavesTheMouseToTheDeckAfterwards) {
    // The owner's handler shows a modal box while the button is still down on the key.
    onMouseDown = [this] {
        QDialog box(deck.get());
        box.setModal(true);
        box.show();
        EXPECT_NE(GetCapture(), key);
        box.hide();
    };
    moveTo(centre());
    press(Qt::LeftButton, centre());
    EXPECT_EQ(key->shownPicture(), pics.down);
    EXPECT_NE(GetCapture(), key);
    // The release went to the box; the next click beside the key is the deck's.
    press(Qt::LeftButton, outside());
    release(Qt::LeftButton, outside());
    EXPECT_EQ(deck->presses, 1);
    EXPECT_EQ(downs.size(), 1u);
}

struct DoubleClickCase {
    Kind kind;
    bool selectedAfter;
    Picture KeyPictures::*lookAfter;
};

class KeyDoubleClicked : public KeyFixture,
                         public ::testing::WithParamInterface<DoubleClickCase> {};

// The second press of a double-click is no press for the owner; its release counts as any other.
TEST_P(KeyDoubleClicked, SecondPressRaisesNoMouseDown) {
    setKind(*key, GetParam().kind);
    moveTo(centre());
    QTest::mouseDClick(window(), Qt::LeftButton, {}, centre());
    EXPECT_EQ(downs.size(), 1u);
    EXPECT_EQ(key->selected(), GetParam().selectedAfter);
    EXPECT_EQ(key->shownPicture(), pics.*GetParam().lookAfter);

    // A click after the double-click time is a press again.
    click();
    EXPECT_EQ(downs.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KeyDoubleClicked,
    ::testing::Values(DoubleClickCase{Kind::Push, false, &KeyPictures::selectedHover},
                      DoubleClickCase{Kind::Toggle, false, &KeyPictures::selectedHover},
                      DoubleClickCase{Kind::Latching, true, &KeyPictures::down}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& i) {
        return std::string(i.param.kind == Kind::Push     ? "Push"
                           : i.param.kind == Kind::Toggle ? "Toggle"
                                                          : "Latching");
    });

TEST_F(KeyMouse, DisabledKeyIgnoresTheMouseAndKeepsItsLook) {
    setKind(*key, Kind::Toggle);
    key->SetEnabled(false);
    ASSERT_EQ(key->shownPicture(), pics.disabled);
    click();
    moveTo(centre() + QPoint(2, 2));
    EXPECT_TRUE(downs.empty());
    EXPECT_FALSE(key->selected());
    EXPECT_EQ(key->shownPicture(), pics.disabled);
    moveTo(outside());
    EXPECT_EQ(key->shownPicture(), pics.disabled);
    EXPECT_EQ(GetCapture(), nullptr);

    // Only the owner brings another look.
    key->position_MouseDown();
    EXPECT_EQ(key->shownPicture(), pics.down);
    key->SetEnabled(false);
    key->SetImageMask(pics.mask);
    EXPECT_EQ(key->shownPicture(), pics.down);
    key->SetEnabled(false);
    key->position();
    EXPECT_EQ(key->shownPicture(), pics.normal);
    key->SetEnabled(false);
    key->SetImageNormal(pics.normal);
    EXPECT_EQ(key->shownPicture(), pics.normal);
}

TEST_F(KeyMouse, KeyDisabledWhileHoveredLetsGoOfTheMouseWhenLeft) {
    moveTo(centre());
    ASSERT_EQ(GetCapture(), key);
    key->SetEnabled(false);
    moveTo(outside());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(key->shownPicture(), pics.disabled);
    press(Qt::LeftButton, outside());
    release(Qt::LeftButton, outside());
    EXPECT_EQ(deck->presses, 1);
}

TEST_F(KeyMouse, ReEnabledSelectedKeyRestsUpUntilHoveredAndLeft) {
    setKind(*key, Kind::Latching);
    key->position_MouseDown();
    key->SetEnabled(false);
    key->SetEnabled(true);
    EXPECT_TRUE(key->selected());
    EXPECT_EQ(key->shownPicture(), pics.normal);
    moveTo(centre());
    EXPECT_EQ(key->shownPicture(), pics.selectedHover);
    moveTo(outside());
    EXPECT_EQ(key->shownPicture(), pics.down);
}

TEST_F(KeyMouse, AssigningSelectedChangesNoLookUntilTheNextMouseEvent) {
    key->SetSelected(true);
    EXPECT_EQ(key->shownPicture(), pics.normal);
    moveTo(centre());
    EXPECT_EQ(key->shownPicture(), pics.selectedHover);
}

TEST_F(KeyMouse, ClickOnTheGroundBesideTheKeyFaceGoesToTheDeck) {
    // The pictures leave a black ground at the key's left and right.
    const QPoint ground = inKey(2, 30);
    moveTo(ground);
    EXPECT_EQ(key->shownPicture(), pics.normal);
    press(Qt::LeftButton, ground);
    release(Qt::LeftButton, ground);
    EXPECT_TRUE(downs.empty());
    EXPECT_EQ(deck->presses, 1);

    // Hovered first, the key lets go of the mouse as the pointer reaches the ground.
    moveTo(centre());
    ASSERT_EQ(key->shownPicture(), pics.mouseMove);
    moveTo(ground);
    EXPECT_EQ(key->shownPicture(), pics.normal);
    press(Qt::LeftButton, ground);
    release(Qt::LeftButton, ground);
    EXPECT_TRUE(downs.empty());
    EXPECT_EQ(deck->presses, 2);
}

TEST_F(KeyMouse, FarEdgeCountsAsInside) {
    // Only the capture delivers a move exactly on the far edge; it keeps the hover. (Without a
    // mask: the test pictures' edges are ground.)
    key->SetImageMask({});
    moveTo(centre());
    QMouseEvent onEdge(QEvent::MouseMove, QPointF(key->width(), key->height() / 2.0),
                       key->mapToGlobal(QPointF(key->width(), key->height() / 2.0)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(key, &onEdge);
    EXPECT_EQ(key->shownPicture(), pics.mouseMove);
    EXPECT_EQ(GetCapture(), key);
}

TEST_F(KeyMouse, KeyTakesTheSizeOfItsNormalPicture) {
    EXPECT_EQ(key->size(), kKeySize);
    key->setGeometry(0, 0, 47, 67);
    EXPECT_EQ(key->size(), kKeySize);
    EXPECT_EQ(key->pos(), QPoint(0, 0));

    // Without a normal picture the size is left as it is, and can be changed again.
    key->SetImageNormal({});
    EXPECT_EQ(key->size(), kKeySize);
    key->resize(47, 67);
    EXPECT_EQ(key->size(), QSize(47, 67));

    // Logical pixels: a picture for a 2x screen gives the same key.
    QImage hi(80, 120, QImage::Format_RGB32);
    hi.fill(Qt::white);
    hi.setDevicePixelRatio(2.0);
    key->SetImageNormal(makePicture(hi));
    EXPECT_EQ(key->size(), QSize(40, 60));
}

TEST_F(KeyMouse, KeyWithoutPicturesShowsBlackAndStillWorks) {
    GUI_Button bare(deck.get());
    bare.setGeometry(120, 40, 30, 50);
    bare.show();
    const QPoint c = bare.geometry().center();
    int presses = 0;
    bare.MouseDown = [&](int16_t&, int16_t&, float&, float&) { ++presses; };
    bare.SetPressed_key(true);
    moveTo(c);
    press(Qt::LeftButton, c);
    release(Qt::LeftButton, c);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(bare.selected());
    EXPECT_EQ(bare.shownPicture(), nullptr);
    const QImage shot = bare.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(15, 25), QColor(Qt::black));
}

TEST_F(KeyMouse, KeyPaintsItsLookAndCutsTheGround) {
    moveTo(centre());
    const QImage shot = deck->grab(key->geometry()).toImage();
    EXPECT_EQ(shot.pixelColor(20, 30), kMouseMoveFace);
    // The deck shows through the cut ground, not the key's black.
    EXPECT_EQ(shot.pixelColor(2, 30), deck->palette().color(QPalette::Window));
}

}  // namespace
}  // namespace tarvina::testing
