/*
 * Prepares the program's folder, starts the player window and checks what it shows from what it
 * found there: key pictures, a playlist, or neither. Whatever start-up reads has to be written
 * before start() is called, and tests that start several times write it anew. Paths and shown
 * names live in two lists that must agree row by row. A playlist of 3000 entries is there at once
 * and only its names come later, while one of 12000 goes in by shares after the window appears, so
 * the long tests act on the lists in the middle of that work.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QThread>

#include "player/late_names.h"
#include "player/playlist_file.h"
#include "player_fixture.h"

namespace tarvina::testing {
namespace {

using StartupTest = PlayerTest;

TEST_F(StartupTest, OpensFramelessAtDesignSizeWithOnlyTheOpenKeyEnabled) {
    start();
    EXPECT_TRUE(w().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w().size(), QSize(502, 469));
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(w().GUI_Button1[0]->Enabled());
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(w().GUI_Button1[i]->Enabled()) << i;
    EXPECT_TRUE(w().Picture2[2]->isVisible());
    EXPECT_FALSE(w().Picture2[1]->isVisible());
    EXPECT_FALSE(w().Picture2[0]->isVisible());
    EXPECT_FALSE(w().picVideoWindow->isVisible());
    EXPECT_FALSE(w().frainfo->isVisible());
    EXPECT_FALSE(w().Frame1->isVisible());
    EXPECT_TRUE(w().Timer1->Enabled());
    EXPECT_EQ(w().volumeValue, 25);
    EXPECT_EQ(w().txtlength->text(), "1");
    // The label shows the wheel's starting 50, while volumeValue already holds 25.
    EXPECT_EQ(w().LbWav->text(), "50");
    EXPECT_EQ(w().List1->count(), 0);
    EXPECT_TRUE(messages.shown.empty());
    // The keys take the size of their normal picture.
    EXPECT_EQ(w().GUI_Button1[3]->size(), QSize(47, 67));
    // The miniature, for the desktop in both its densities.
    const QList<QSize> iconSizes = w().windowIcon().availableSizes();
    EXPECT_TRUE(iconSizes.contains(QSize(64, 64)));
    EXPECT_TRUE(iconSizes.contains(QSize(128, 128)));
}

TEST_F(StartupTest, PlaylistBesideTheProgramIsReadInEitherSpelling) {
    const QString present = addMedia("a.mp3", 10);
    const QString missing = mediaDir.path() + "/gone.mp3";
    for (const QString& name : {QStringLiteral("PlList.Dubrel"), QStringLiteral("PlList.dubrel")}) {
        // Where the file system tells the two spellings apart they are two files, so both are
        // removed and only the one under test is there.
        QFile::remove(programDir.path() + "/PlList.Dubrel");
        QFile::remove(programDir.path() + "/PlList.dubrel");
        ASSERT_TRUE(
            writePlaylistFile(programDir.path() + "/" + name, {present, missing}).isEmpty());
        start();
        ASSERT_EQ(w().List2->count(), 2) << name.toStdString();
        EXPECT_EQ(w().List2->item(0)->text(), present);
        EXPECT_EQ(w().List1->item(0)->text(), "a.mp3");
        EXPECT_EQ(w().List1->item(1)->text(), "");  // a missing file keeps its entry
        EXPECT_EQ(listIndex(w().List2), 1);         // the selection ends on the last entry
        // Filling the lists leaves a selection in the path list only; the name list starts with
        // none.
        EXPECT_EQ(listIndex(w().List1), -1);
    }
}

// A long playlist shows before its names are all looked up; both lists have every entry from
// the start, and whatever is done to them meanwhile, each name ends beside its own path.
TEST_F(StartupTest, ALongPlaylistShowsAtOnceAndItsNamesFollowInStep) {
    QStringList paths;
    for (int i = 0; i < 3000; ++i) {
        // A leading dot hides a file, and every seventh name gets one: 0 gives .0.mp3, 7 gives
        // .7.mp3, while 1 stays 1.mp3.
        const QString name = QStringLiteral("%1%2.mp3").arg(i % 7 == 0 ? "." : "").arg(i);
        const QString path = mediaDir.path() + "/" + name;
        // Opening for writing creates the file, and the temporary object closes it again at the
        // end of the statement.
        if (i % 5 != 0) QFile(path).open(QIODevice::WriteOnly);  // every fifth one is missing
        paths.append(path);
    }
    const QString added = addMedia("added.mp3", 10);
    enum class Meanwhile { Nothing, Append, TakeOut, Clear };
    for (const Meanwhile meanwhile :
         {Meanwhile::Nothing, Meanwhile::Append, Meanwhile::TakeOut, Meanwhile::Clear}) {
        SCOPED_TRACE(static_cast<int>(meanwhile));
        ASSERT_TRUE(writePlaylistFile(programDir.path() + "/PlList.dubrel", paths).isEmpty());
        start();
        // Checked before the test lets any events run, so all the rows have to be in by the time
        // start() returns.
        ASSERT_EQ(w().List2->count(), 3000);
        EXPECT_EQ(w().List1->count(), 3000);
        EXPECT_EQ(listIndex(w().List2), 2999);
        QStringList expected = paths;
        switch (meanwhile) {
            case Meanwhile::Nothing:
                break;
            case Meanwhile::Append:
                w().appendToPlaylist({added});
                expected.append(added);
                break;
            case Meanwhile::TakeOut:
                // takeItem hands the item over to the caller, hence the delete. The same row
                // leaves both lists; names still to come for the rows after it must land one row
                // higher.
                delete w().List1->takeItem(10);
                delete w().List2->takeItem(10);
                expected.removeAt(10);
                break;
            case Meanwhile::Clear:
                w().clear_Click();
                expected.clear();
                break;
        }
        ASSERT_EQ(w().List1->count(), expected.size());
        // No lateNames object counts as finished too, as there is then nothing left to fill in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w().lateNames || !w().lateNames->filling(); }));
        ASSERT_EQ(w().List1->count(), w().List2->count());
        for (int i = 0; i < expected.size(); ++i) {
            // ASSERT stops at the first wrong row; EXPECT could report thousands once the lists
            // are out of step.
            ASSERT_EQ(w().List2->item(i)->text(), expected[i]) << i;
            ASSERT_EQ(w().List1->item(i)->text(), displayName(expected[i])) << i;
        }
        if (!expected.isEmpty()) {
            EXPECT_EQ(w().List1->item(1)->text(), "1.mp3");
            EXPECT_EQ(w().List1->item(0)->text(), "");  // missing and hidden
        }
        // The next round has to begin with a window of its own, not with these lists and names
        // still in place.
        window.reset();
    }
}

// A list too long to put in before the window shows goes in after it; whatever acts on the lists
// meanwhile (the user's keys, a close, the desktop's commands, a second launch's files) acts on
// the whole list: the last entry is the file's last, the file is never cut short.
class LongListTest : public RemotePlayerTest {
  protected:
    static constexpr int kEntries = 12000;
    void SetUp() override {
        RemotePlayerTest::SetUp();
        for (int i = 0; i < kEntries; ++i) {
            // Padded to five digits, as in 00001.mp3. No such files are created, so only the first
            // and last entries, replaced below, can be played or have a name to show.
            paths.append(mediaDir.path() + QStringLiteral("/%1.mp3").arg(i, 5, 10, QChar('0')));
        }
        first = paths.first() = addMedia("first.mp3", 30);
        last = paths.last() = addMedia("last.mp3", 30);
        ASSERT_TRUE(writePlaylistFile(programDir.path() + "/PlList.dubrel", paths).isEmpty());
    }
    // Until the first share of the entries is in, and more are still to come.
    void untilPartlyIn() {
        // Runs events in small steps and stops at the first rows seen, so that the list is caught
        // half filled. It gives up after 400 rounds of 5 ms, about two seconds.
        for (int i = 0; i < 400 && w().List2->count() == 0; ++i) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        ASSERT_GT(w().List2->count(), 0);
        ASSERT_LT(w().List2->count(), kEntries);
        ASSERT_TRUE(w().listFilling());
    }
    // Read back from the disk, so it shows what a close really left in the file.
    QStringList savedLines() const {
        return readPlaylistFile(programDir.path() + "/PlList.dubrel").paths;
    }

    QStringList paths;
    QString first, last;
};

TEST_F(LongListTest, WhatIsDoneWhileItGoesInActsOnTheWholeList) {
    enum class Act { MediaPreviousKey, BusPrevious, HandOver, Close };
    enum class When { BeforeTheFirstShare, AfterTheFirstShare };
    const QString handed = addMedia("handed.mp3", 30);
    for (const When when : {When::BeforeTheFirstShare, When::AfterTheFirstShare}) {
        for (const Act act : {Act::MediaPreviousKey, Act::BusPrevious, Act::HandOver, Act::Close}) {
            SCOPED_TRACE(::testing::Message()
                         << "act " << static_cast<int>(act) << ", when " << static_cast<int>(when));
            questions.asked.clear();
            // An answer is ready in case closing does ask, so a wrong question shows up as a
            // failed check instead of a test left waiting.
            questions.answers = {Answer::Yes};
            start();
            ASSERT_EQ(w().List2->count(), 0);  // nothing of it before the window shows
            if (when == When::AfterTheFirstShare) untilPartlyIn();
            QStringList expected = paths;
            switch (act) {
                case Act::MediaPreviousKey:
                    // Needed in each round that uses a key, because the control is dropped at the
                    // end of the round.
                    control->installKeyboard();
                    QApplication::setActiveWindow(&w());
                    QTest::sendKeyEvent(QTest::Click, &w(), Qt::Key_MediaPrevious, QString(),
                                        Qt::NoModifier);
                    ASSERT_TRUE(engine());
                    // With nothing playing yet, going back leads to the last entry. A list only
                    // partly in would give the last row of the share instead, so the rest must go
                    // in before the track is chosen.
                    EXPECT_EQ(engine()->file, last);
                    break;
                case Act::BusPrevious:
                    control->commands().previous();
                    ASSERT_TRUE(engine());
                    EXPECT_EQ(engine()->file, last);
                    break;
                case Act::HandOver:
                    // The file's entries take rows 0 to 11999, so the handed file must land on row
                    // 12000 and play from there.
                    control->commands().open({handed}, {});
                    expected.append(handed);
                    ASSERT_TRUE(engine());
                    EXPECT_EQ(engine()->file, handed);
                    EXPECT_EQ(listIndex(w().List1), kEntries);
                    break;
                case Act::Close:
                    w().close();
                    EXPECT_FALSE(w().isVisible());
                    EXPECT_TRUE(questions.asked.isEmpty());  // the list is as it was read
                    // At this moment the window may hold none or only some of the rows. Saving
                    // just those would cut the file short, so all the paths must still be there.
                    EXPECT_EQ(savedLines(), paths);
                    break;
            }
            // No waiting before this: each of the four acts has to have finished the filling by
            // the time it returns.
            EXPECT_FALSE(w().listFilling());
            ASSERT_EQ(w().List1->count(), expected.size());
            ASSERT_EQ(w().List2->count(), expected.size());
            // Checks both ends only, to keep eight rounds over 12000 rows quick. After a hand-over
            // the last index is 12000, the added file; otherwise it is 11999 again.
            for (int i : {0, 1, kEntries - 1, static_cast<int>(expected.size()) - 1}) {
                EXPECT_EQ(w().List2->item(i)->text(), expected[i]) << i;
            }
            // Filling the list from its file is not a change; only the added file is.
            EXPECT_EQ(w().playlistChanged(), act == Act::HandOver);
            // The names follow, each beside its own path.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !w().lateNames || !w().lateNames->filling(); }));
            EXPECT_EQ(w().List1->item(0)->text(), "first.mp3");
            EXPECT_EQ(w().List1->item(kEntries - 1)->text(), "last.mp3");
            // The control works on the window, so it goes first.
            control.reset();
            window.reset();
        }
    }
}

// Left alone, the list goes in by itself: the selection on the last entry, the names beside their
// paths, and a close then asks nothing.
TEST_F(LongListTest, LeftAloneItEndsAsAShortListStarts) {
    start();
    // The entries are waited for before the names. The second condition also holds while there is
    // no lateNames object, so on its own it could pass before the rows are in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w().listFilling(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w().lateNames || !w().lateNames->filling(); }));
    ASSERT_EQ(w().List2->count(), kEntries);
    ASSERT_EQ(w().List1->count(), kEntries);
    EXPECT_EQ(listIndex(w().List2), kEntries - 1);
    EXPECT_EQ(listIndex(w().List1), -1);
    for (int i = 0; i < kEntries; ++i) ASSERT_EQ(w().List2->item(i)->text(), paths[i]) << i;
    EXPECT_EQ(w().List1->item(0)->text(), "first.mp3");
    EXPECT_EQ(w().List1->item(1)->text(), "");  // no such file
    EXPECT_EQ(w().List1->item(kEntries - 1)->text(), "last.mp3");
    EXPECT_FALSE(w().playlistChanged());
}

TEST_F(StartupTest, MissingKeyPicturesLeaveBlackKeysAndOneMessage) {
    // "1а.jpg" with a Latin a is not the picture with the Cyrillic а.
    writeKeyPictures({QString::fromUtf8("1\u0430.jpg"), "2a.jpg"});
    QFile latin(programDir.path() + "/Images/1a.jpg");
    ASSERT_TRUE(latin.open(QIODevice::WriteOnly));
    start();
    EXPECT_TRUE(w().isVisible());
    // Two pictures are missing, but both names have to come in a single message.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8("1\u0430.jpg")));
    EXPECT_TRUE(messages.shown[0].text.contains("2a.jpg"));
    // Only the key's picture for the mouse over it is gone. The normal one is still loaded, so one
    // missing file does not take the others with it.
    EXPECT_FALSE(w().GUI_Button1[0]->ImageMouseMove());
    EXPECT_TRUE(w().GUI_Button1[0]->ImageNormal());
}

TEST_F(StartupTest, UnreadablePlaylistStillOpensWithAnEmptyList) {
    // A folder under the playlist's name cannot be read, not even by root.
    ASSERT_TRUE(QDir(programDir.path()).mkdir("PlList.Dubrel"));
    start();
    // A playlist that cannot be read costs one message that names it, and the window still opens.
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().List2->count(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains("PlList.Dubrel"));
}

TEST_F(StartupTest, TheListIsGreenOnBlackAndItsScrollBarKeepsTheUsualColours) {
    start();
    // Enough rows to overflow the list, so that its scroll bar appears.
    for (int i = 0; i < 30; ++i) w().List1->addItem(QStringLiteral("entry %1").arg(i));
    w().List1->item(1)->setSelected(true);
    const QImage shot = w().List1->grab().toImage();
    const int rowHeight = w().List1->visualItemRect(w().List1->item(0)).height();
    const int blankX = w().List1->viewport()->width() - 3;  // beyond every entry's text
    // Both samples are taken at half the height of their row. With rows of 20 pixels that is y =
    // 10 for the plain first row and y = 30 for the selected second one.
    EXPECT_EQ(shot.pixelColor(blankX, rowHeight / 2), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(blankX, rowHeight + rowHeight / 2), QColor(0x00, 0xC0, 0x00));
    bool greenWriting = false;
    // Letters are drawn with softened edges, so any clearly green pixel across the middle of the
    // row will do, not one exact shade.
    for (int x = 0; x < blankX && !greenWriting; ++x)
        greenWriting = shot.pixelColor(x, rowHeight / 2).green() > 0x60;
    EXPECT_TRUE(greenWriting);
    // Not the black of the list nor the colours of the deck around it.
    QScrollBar* bar = w().List1->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // The application's own palette for this widget is the measure, so the check holds under
    // whatever style the tests run with.
    const QPalette usual = QApplication::palette(bar);
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::WindowText, QPalette::Text,
                            QPalette::Highlight, QPalette::Button}) {
        EXPECT_EQ(bar->palette().color(role), usual.color(role)) << role;
    }
}

TEST_F(StartupTest, AWindowButtonIsItsPictureMovedAPixelWhileHeld) {
    start();
    int buttons = 0;
    // The two buttons are told from the window's other push buttons by their tool tips, the ones
    // for full screen and exit.
    for (QPushButton* button : w().findChildren<QPushButton*>()) {
        if (button->toolTip() != QStringLiteral("Во весь экран") &&
            button->toolTip() != QStringLiteral("Выход"))
            continue;
        ++buttons;
        // The picture and both grabs are brought to one pixel format, as raw pixel values compare
        // only within the same format.
        const QImage picture = button->icon()
                                   .pixmap(button->iconSize())
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage up =
            button->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Changes the look only: setDown sends no clicked signal, so the window neither closes nor
        // goes full screen.
        button->setDown(true);
        const QImage down =
            button->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        button->setDown(false);
        ASSERT_EQ(up.size(), picture.size());
        // Where the picture is opaque the button shows it as it is: no push button's frame.
        int opaque = 0;
        int same = 0;
        for (int y = 0; y < up.height(); ++y) {
            for (int x = 0; x < up.width(); ++x) {
                // Where the picture is not fully opaque, what lies behind the button shows
                // through, so those pixels prove nothing.
                if (qAlpha(picture.pixel(x, y)) < 255) continue;
                ++opaque;
                same += up.pixel(x, y) == picture.pixel(x, y);
            }
        }
        // More than half the area has to be opaque, or the match below could hold for next to no
        // pixels.
        EXPECT_GT(opaque, up.width() * up.height() / 2);
        EXPECT_EQ(same, opaque);
        int moved = 0;
        // Each pixel of the raised button must be found one to the right and one down in the held
        // one. The last row and column have no such partner, so a 20 by 20 button would give 19 *
        // 19 = 361 matches.
        for (int y = 0; y + 1 < up.height(); ++y) {
            for (int x = 0; x + 1 < up.width(); ++x)
                moved += up.pixel(x, y) == down.pixel(x + 1, y + 1);
        }
        EXPECT_EQ(moved, (up.width() - 1) * (up.height() - 1));
    }
    // Without this the test would pass with nothing checked if a tool tip changed.
    EXPECT_EQ(buttons, 2);
}

TEST_F(StartupTest, ExitDropsTheEngineAndClosesTheWindow) {
    const QString a = addMedia("a.mp3", 30);
    start();
    chooseFiles({a});
    doubleClick(0);
    // One engine has to be alive before the exit, or finding none afterwards would mean nothing.
    ASSERT_EQ(world->alive(), 1);
    w().Command3_Click();
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(world->alive(), 0);
}

}  // namespace
}  // namespace tarvina::testing
