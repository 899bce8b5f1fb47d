// The list the user shapes: asked about at the close when it changed, entries taken out and
// moved in both lists in step, other players' lists opened from every door, the order of play
// the desktop may ask for, and the entries' full paths.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QUrl>

#include "player/playlist_file.h"
#include "player/remote_control.h"
#include "player_fixture.h"

namespace tarvina::testing {
namespace {

using State = SimEngine::State;

}  // namespace
}  // namespace tarvina::testing

// GoogleTest looks for PrintTo through the argument's own namespace, so this overload has to stand
// where QString is declared. The Qt macros open that namespace when Qt was built inside one and
// expand to nothing otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace tarvina::testing {
namespace {

// List1 holds the names shown and List2 the full paths or addresses, row for row, so comparing
// both shows whether an edit kept them in step.
QStringList texts(const QListWidget* list) {
    QStringList t;
    for (int i = 0; i < list->count(); ++i) t.append(list->item(i)->text());
    return t;
}

// A file that is missing or cannot be opened reads as empty, so an empty result does not prove
// that the file exists.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Adds a remote control and four media files to the player fixture: a lasts 30 s, b 20 s, c and d
// 10 s, each variable holding the full path. The member file is only the path of the deck's own
// list; SetUp puts nothing there.
class PlaylistEditingTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        a = addMedia("a.mp3", 30);
        b = addMedia("b.mp3", 20);
        c = addMedia("c.mp3", 10);
        d = addMedia("d.mp3", 10);
        file = programDir.path() + "/PlList.dubrel";
    }
    // Hides PlayerTest::start, which is not virtual. A test may call it again: the window is
    // replaced, while the media files and the simulated world carry over.
    void start() {
        remote.reset();  // it belongs to the window it was made for
        PlayerTest::start();
        remote = std::make_unique<RemoteControl>(w(), messages);
    }
    void TearDown() override {
        remote.reset();
        PlayerTest::TearDown();
    }
    // The deck started on a saved list of a, b, c with the compartment open.
    void startOnSavedList() {
        // The file is written first so that the new window finds its three entries.
        // writePlaylistFile returns an empty text on success. A failed ASSERT here leaves only
        // this helper, not the calling test.
        ASSERT_TRUE(writePlaylistFile(file, {a, b, c}).isEmpty());
        start();
        openCompartment();
    }
    void openCompartment() {
        // The key only starts the lid; calling Timer3's handler directly finishes it without
        // waiting for real time.
        w().pressKey(DeckKey::Open);
        w().Timer3_Timer();
    }
    // Replaces the whole selection. Rows count from 0 in the list as it stands at the call, and
    // each must exist, since item returns null for one that does not.
    void select(std::initializer_list<int> rows) {
        w().List1->clearSelection();
        for (int r : rows) w().List1->item(r)->setSelected(true);
    }
    // Plays until the playing entry has ended and the next has been loaded.
    void playToEnd() {
        // A freshly loaded c stands at 1.0 s of 10, so left is 9 and the clock moves 9.5 s. The
        // extra half second leaves room for the readout refresh and a reel tick to notice the end;
        // the next entry is already running for the rest of it.
        const double left = engine()->Duration() - engine()->position;
        play(left + 0.5);
    }
    std::unique_ptr<RemoteControl> remote;
    QString a, b, c, d, file;
};

// Each case starts a new window on the same saved list, changes it one way and closes it with No
// as the scripted answer. The expectation follows what the list holds compared with the file, not
// whether it was ever touched: adding d and taking it out again must not raise the question.
TEST_F(PlaylistEditingTest, EveryWayOfChangingTheListIsAskedAboutAtTheRedCross) {
    const QString list = mediaDir.path() + "/more.m3u";
    {
        // The inner block closes the file, which flushes it, before any case opens the list.
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The entry is a bare name, so it has to be found relative to the list's own folder.
        f.write("d.mp3\n");
    }
    struct Case {
        const char* name;
        std::function<void()> change;
        bool asked;
    };
    // The lambdas run later, inside the loop, and so act on the window made for their case. In the
    // moved case the target row is counted before the move, as Qt does it: taking row 0 to 3 turns
    // a, b, c into b, c, a.
    const Case cases[] = {
        {"nothing changed", [] {}, false},
        {"the dialog", [&] { chooseFiles({d}); }, true},
        {"a drop or a hand-over", [&] { remote->appendFiles({d}); }, true},
        {"the command line", [&] { remote->openFiles({d}); }, true},
        {"the bus", [&] { remote->commands().open({list}, {}); }, true},
        {"taken out",
         [&] {
             select({1});
             w().removeEntries_Click();
         },
         true},
        {"moved", [&] { w().List1->model()->moveRow({}, 0, {}, 3); }, true},
        {"cleared, then one added",
         [&] {
             w().clear_Click();
             chooseFiles({a});
         },
         true},
        {"added and taken out again",
         [&] {
             // d is appended after the three saved entries, so it stands in row 3 and taking that
             // row out restores the saved list.
             chooseFiles({d});
             select({3});
             w().removeEntries_Click();
         },
         false},
        {"changed and saved",
         [&] {
             chooseFiles({d});
             w().SaveList2_Click();
         },
         false},
        // Saving an empty list leaves the file as it is; there is nothing to ask about.
        {"cleared", [&] { w().clear_Click(); }, false},
    };
    for (const Case& k : cases) {
        startOnSavedList();
        const QByteArray before = readAll(file);
        k.change();
        QCoreApplication::processEvents();
        // Only questions raised by the close count. Assigning the answers, rather than adding one,
        // also drops a No left unused by a case that was not asked.
        questions.asked.clear();
        questions.answers = {Answer::No};
        w().Command3_Click();
        EXPECT_EQ(questions.asked.size(), k.asked ? 1 : 0) << k.name;
        if (k.asked && !questions.asked.isEmpty()) {
            EXPECT_EQ(questions.asked[0], QString::fromUtf8("Сохранить изменения в PlayList?"));
        }
        EXPECT_FALSE(w().isVisible()) << k.name;
        // The saved case is left out because its file now holds d as well. The std::string makes
        // this a comparison of text; two plain character pointers would be compared by address.
        if (std::string(k.name) != "changed and saved") {
            EXPECT_EQ(readAll(file), before) << k.name << ": only a save writes the file";
        }
    }
}

TEST_F(PlaylistEditingTest, TheAnswerSavesThrowsAwayOrStays) {
    // Yes: the list is in the file and the deck closes.
    startOnSavedList();
    chooseFiles({d});
    questions.answers = {Answer::Yes};
    w().Command3_Click();
    EXPECT_FALSE(w().isVisible());
    // The deck's own file is in the local 8-bit encoding, with CR LF after every entry, the last
    // one included.
    EXPECT_EQ(readAll(file), (a + "\r\n" + b + "\r\n" + c + "\r\n" + d + "\r\n").toLocal8Bit());

    // Cancel: the deck stays, the list as it was; asked again at the next close.
    startOnSavedList();
    select({0});
    w().removeEntries_Click();
    questions.answers = {Answer::Cancel};
    w().Command3_Click();
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(texts(w().List2), QStringList({b, c}));
    questions.answers = {Answer::No};
    w().Command3_Click();
    EXPECT_FALSE(w().isVisible());
    // a is still in the file although the window had dropped it: No closes without writing.
    EXPECT_EQ(readAll(file), (a + "\r\n" + b + "\r\n" + c + "\r\n").toLocal8Bit());
}

TEST_F(PlaylistEditingTest, AFailedSaveAtTheCloseKeepsTheDeckOpenWithItsList) {
    // startOnSavedList cannot be used here, because a folder stands where it would write the list.
    ASSERT_TRUE(QDir(programDir.path()).mkdir("PlList.dubrel"));  // the rename cannot replace it
    start();
    // Drops anything reported while starting, so that the single message counted below is the one
    // from the failed save.
    messages.shown.clear();
    chooseFiles({a, b});
    questions.answers = {Answer::Yes};
    w().Command3_Click();
    EXPECT_TRUE(w().isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8("Не удалось сохранить")));
    EXPECT_EQ(texts(w().List2), QStringList({a, b}));
}

TEST_F(PlaylistEditingTest, TheDesktopsCloseAsksAndTheBussQuitDoesNot) {
    startOnSavedList();
    chooseFiles({d});
    questions.answers = {Answer::Cancel};
    // Cancel leaves the list changed and unsaved, so the quit below meets the same state that made
    // this close ask. The count staying at 1 shows that quit raised no second question.
    w().close();  // as the window manager's close
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(questions.asked.size(), 1);
    remote->commands().quit();
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(questions.asked.size(), 1);
}

TEST_F(PlaylistEditingTest, TheChosenEntriesLeaveBothListsInStep) {
    startOnSavedList();
    chooseFiles({d});
    // Rows shift as entries go. Removing row 0 and then row 2 of what remains would take d and
    // leave b, c; the expected b, d shows that both rows mean the positions at the time of the
    // call.
    select({0, 2});
    w().removeEntries_Click();
    EXPECT_EQ(texts(w().List1), QStringList({"b.mp3", "d.mp3"}));
    EXPECT_EQ(texts(w().List2), QStringList({b, d}));
    // Nothing loaded: the entry in the place of the first one taken out is chosen, so that
    // Delete goes on with it.
    EXPECT_EQ(listIndex(w().List1), 0);
    EXPECT_EQ(listIndex(w().List2), 0);
    EXPECT_TRUE(w().List1->item(0)->isSelected());
    QTest::keyClick(w().List1, Qt::Key_Delete);
    EXPECT_EQ(texts(w().List2), QStringList({d}));
    // With nothing chosen, nothing goes.
    w().List1->clearSelection();
    // clearSelection leaves the current row as it is, so this shows that removal goes by the
    // selection and not by the current row.
    w().removeEntries_Click();
    EXPECT_EQ(texts(w().List2), QStringList({d}));
}

TEST_F(PlaylistEditingTest, DeleteActsOnlyWhileTheListCanBeSeenAndTheMenuOnThePressedEntry) {
    startOnSavedList();
    select({2});
    w().Command2_Click();  // the cassette back over the list
    QTest::keyClick(w().List1, Qt::Key_Delete);
    EXPECT_EQ(w().List2->count(), 3);
    // Row 2 is still selected from before the cassette covered the list, so the same key now takes
    // out c.
    openCompartment();
    QTest::keyClick(w().List1, Qt::Key_Delete);
    EXPECT_EQ(texts(w().List2), QStringList({a, b}));

    // A right press on an entry not chosen makes it the chosen one before the menu opens.
    select({1});
    // Queued before the press, because a menu that runs its own event loop would keep mousePress
    // from returning. The null check covers the case of no open popup.
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    });
    const QRect first = w().List1->visualItemRect(w().List1->item(0));
    // Item rectangles are in viewport coordinates, so the press goes to the viewport and not to
    // the list widget itself.
    QTest::mousePress(w().List1->viewport(), Qt::RightButton, {}, first.center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w().List1->item(0)->isSelected());
    EXPECT_FALSE(w().List1->item(1)->isSelected());
}

TEST_F(PlaylistEditingTest, EditingOtherEntriesLeavesThePlayingOneAndWhatFollowsIt) {
    startOnSavedList();
    chooseFiles({d});
    doubleClick(1);  // b plays
    const auto playing = engine();
    ASSERT_EQ(playing->file, b);
    play(3);
    select({0});
    w().removeEntries_Click();                  // a goes
    // b starts in row 1, moves to row 0 when a goes, and is back in row 1 once d is put in front.
    // The loaded row has to follow it through both edits.
    w().List1->model()->moveRow({}, 2, {}, 0);  // d to the front: d, b, c
    EXPECT_EQ(texts(w().List2), QStringList({d, b, c}));
    EXPECT_EQ(texts(w().List1), QStringList({"d.mp3", "b.mp3", "c.mp3"}));
    // Comparing the instance, not just the file, shows that b was never reloaded.
    EXPECT_EQ(engine(), playing);
    EXPECT_EQ(playing->state, State::Running);
    EXPECT_EQ(w().loadedRow(), 1);
    EXPECT_EQ(listIndex(w().List1), 1);
    playToEnd();
    EXPECT_EQ(engine()->file, c);  // the entry after b, where b now stands
    EXPECT_EQ(w().loadedRow(), 2);
}

// Removing the playing entry ends its playback at once, and the following ticks choose what comes
// next. With a, b, c, d and b playing, taking out rows 0 to 2 leaves d, which plays. With c
// playing last in a, b, c, nothing follows it, so the choice wraps to a.
TEST_F(PlaylistEditingTest, ThePlayingEntryTakenOutIsPassedOverAsOneThatCannotPlay) {
    struct Case {
        const char* name;
        std::vector<QString> list;
        int playing;
        std::initializer_list<int> removed;
        QString next;  // empty: the deck ends stopped
    };
    const Case cases[] = {
        {"the one after it plays", {a, b, c}, 1, {1}, c},
        {"with others taken out", {a, b, c, d}, 1, {0, 1, 2}, d},
        {"the last: the first plays", {a, b, c}, 2, {2}, a},
        {"the only entry: the deck stops", {a}, 0, {0}, QString()},
    };
    for (const Case& k : cases) {
        start();
        chooseFiles(QStringList(k.list.begin(), k.list.end()));
        doubleClick(k.playing);
        play(2);
        w().List1->clearSelection();
        for (int r : k.removed) w().List1->item(r)->setSelected(true);
        w().removeEntries_Click();
        EXPECT_EQ(world->alive(), 0) << k.name << ": its playback ends";
        // One second covers several reel ticks, enough for the deck to load the following entry or
        // to stop.
        play(1);
        if (k.next.isEmpty()) {
            EXPECT_TRUE(!engine() || engine()->file.isEmpty()) << k.name;
            EXPECT_FALSE(w().Timer6->Enabled()) << k.name;
        } else {
            ASSERT_TRUE(engine()) << k.name;
            EXPECT_EQ(engine()->file, k.next) << k.name;
            EXPECT_EQ(engine()->state, State::Running) << k.name;
        }
    }
}

TEST_F(PlaylistEditingTest, OtherPlayersListsOpenFromEveryDoor) {
    const QString sub = mediaDir.path() + "/sub";
    QDir().mkpath(sub);
    auto write = [](const QString& path, const QByteArray& content) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    };
    // The title after #EXTINF becomes the name shown for a; the address has no title and is shown
    // as it is. The bare a.mp3 is resolved against the list's folder.
    const QString m3u = write(mediaDir.path() + "/list.m3u",
                              "#EXTM3U\n#EXTINF:30,Artist - A\na.mp3\nhttp://radio.example/live\n");
    // This list lies one folder deeper, so ../b.mp3 reaches b only when resolved from the list's
    // own folder.
    const QString pls = write(sub + "/list.pls", "[playlist]\nFile1=../b.mp3\n");
    const QString xspf =
        write(mediaDir.path() + "/list.xspf",
              "<playlist><trackList><track><location>c.mp3</location></track></trackList>"
              "</playlist>");
    start();
    chooseFiles({m3u});
    EXPECT_EQ(texts(w().List2), QStringList({a, "http://radio.example/live"}));
    EXPECT_EQ(texts(w().List1), QStringList({"Artist - A", "http://radio.example/live"}));
    EXPECT_EQ(w().entryTip(1), "http://radio.example/live");
    EXPECT_EQ(w().currentFile, a);
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_TRUE(dialog.requests[0].otherFilters.join(' ').contains("*.m3u8"));

    remote->openFiles({pls});  // as the command line opens it: its first entry plays
    EXPECT_EQ(w().List2->item(2)->text(), b);
    ASSERT_TRUE(engine());
    EXPECT_EQ(engine()->file, b);

    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(xspf)});
    remote->appendFiles(RemoteControl::droppedMedia(drop));
    EXPECT_EQ(w().List2->item(3)->text(), c);

    remote->commands().open({m3u}, {});  // OpenUri and a second launch
    // The first list gave two entries, the .pls and the .xspf one each, and opening the first
    // again adds two more: 2 + 1 + 1 + 2 = 6. Duplicates are kept.
    EXPECT_EQ(w().List2->count(), 6);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(messages.told.empty());
}

TEST_F(PlaylistEditingTest, ABrokenListIsNamedWithoutWaitingAndNothingIsLost) {
    const QString bad = mediaDir.path() + "/bad.m3u";
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The literal is split because E is a hex digit and would be read as part of the \x7f
        // escape. The length 7 is given because the zeros would otherwise end the text after four
        // bytes.
        f.write(
            QByteArray("\x7f"
                       "ELF\0\0\0",
                       7));
    }
    startOnSavedList();
    messages.shown.clear();
    messages.told.clear();
    // Counts the engine instances so far; an unchanged number at the end shows that the broken
    // list loaded nothing.
    const int made = world->created();
    remote->commands().open({bad}, {});
    EXPECT_TRUE(messages.shown.empty()) << "no box the request from the bus would wait for";
    EXPECT_EQ(texts(w().List2), QStringList({a, b, c}));
    ASSERT_EQ(messages.told.size(), 1u);
    EXPECT_TRUE(messages.told[0].text.contains("bad.m3u"));
    EXPECT_TRUE(messages.told[0].text.contains(QString::fromUtf8("не плейлист")));
    EXPECT_EQ(world->created(), made);  // nothing started
}

TEST_F(PlaylistEditingTest, SaveAsWritesAnM3u8ThatOpensAsTheSameList) {
    start();
    chooseFiles({a, b});
    remote->appendFiles({"http://radio.example/live"});
    const QString out = mediaDir.path() + "/saved.m3u8";
    dialog.saveAnswers = {out};
    w().saveListAs_Click();
    ASSERT_EQ(dialog.saveRequests.size(), 1u);
    EXPECT_EQ(dialog.saveRequests[0].suffix, "m3u8");
    // Each entry takes two lines, the name from List1 and then the path or address from List2.
    // Unlike the deck's own file, this one is UTF-8 with plain line feeds.
    EXPECT_EQ(readAll(out), ("#EXTM3U\n#EXTINF:-1,a.mp3\n" + a + "\n#EXTINF:-1,b.mp3\n" + b +
                             "\n#EXTINF:-1,http://radio.example/live\nhttp://radio.example/live\n")
                                .toUtf8());
    EXPECT_TRUE(w().playlistChanged()) << "an .m3u8 is not the deck's own file";
    start();
    chooseFiles({out});
    EXPECT_EQ(texts(w().List2), QStringList({a, b, "http://radio.example/live"}));
    // Cancelled, nothing is written.
    dialog.saveAnswers = {QString()};
    // Removes the file written by the first save, so that its presence afterwards could only come
    // from the cancelled one.
    QFile::remove(out);
    w().saveListAs_Click();
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(PlaylistEditingTest, TwoFilesOfOneNameAreToldApartByTheirTooltips) {
    const QString other = mediaDir.path() + "/other";
    QDir().mkpath(other);
    QFile::copy(a, other + "/a.mp3");
    // The simulated engine knows media by full path, so the copy needs an entry of its own besides
    // the file on disk.
    world->files[other + "/a.mp3"] = SimMedia{30, false};
    start();
    openCompartment();
    w().show();
    chooseFiles({a});
    // A second dialog is needed because chooseFiles takes one folder for all its names; passing
    // both paths together would list the first a.mp3 twice.
    chooseFiles({other + "/a.mp3"});
    ASSERT_EQ(texts(w().List1), QStringList({"a.mp3", "a.mp3"}));
    EXPECT_EQ(w().entryTip(0), QDir::toNativeSeparators(a));
    EXPECT_EQ(w().entryTip(1), QDir::toNativeSeparators(other + "/a.mp3"));
    const QRect second = w().List1->visualItemRect(w().List1->item(1));
    QHelpEvent help(QEvent::ToolTip, second.center(),
                    w().List1->viewport()->mapToGlobal(second.center()));
    QApplication::sendEvent(w().List1->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QDir::toNativeSeparators(other + "/a.mp3"));
    QToolTip::hideText();
}

TEST_F(PlaylistEditingTest, ALongListShowsThePlayingEntry) {
    QStringList many;
    for (int i = 0; i < 300; ++i) many.append(a);
    start();
    w().show();
    chooseFiles(many);
    // Taken once, since scrolling does not change the viewport's rectangle; it is the item
    // rectangles, measured in the same coordinates, that move.
    const QRect view = w().List1->viewport()->rect();
    // The rows go far down, back up and to the very last entry, each time from the top, so that an
    // entry far down is visible only if playing it scrolled the list.
    for (int row : {250, 12, 299}) {
        w().List1->scrollToTop();
        doubleClick(row);
        EXPECT_TRUE(view.contains(w().List1->visualItemRect(w().List1->item(row))))
            << "after playing " << row;
    }
    // Opening the compartment brings it back into view after the user scrolled away.
    w().List1->scrollToTop();
    openCompartment();
    // Row 299 was the last one double-clicked in the loop, so it is still the loaded entry.
    EXPECT_TRUE(view.contains(w().List1->visualItemRect(w().List1->item(299))));
}

struct OrderCase {
    const char* name;
    LoopMode mode;
    int from;          // the entry playing when it ends
    QString expected;  // what plays next: a, b or c; empty: the deck stays stopped
};

TEST_F(PlaylistEditingTest, TheEndOfAnEntryFollowsTheOrderAsked) {
    const OrderCase cases[] = {
        {"the deck's wrap", LoopMode::Playlist, 2, a},
        {"the deck's next", LoopMode::Playlist, 0, b},
        {"no loop: next", LoopMode::None, 1, c},
        {"no loop: stop after the last", LoopMode::None, 2, QString()},
        {"one entry again", LoopMode::Track, 1, b},
    };
    for (const OrderCase& k : cases) {
        start();
        chooseFiles({a, b, c});
        w().setLoopMode(k.mode);
        doubleClick(k.from);
        // Looping one entry gives the same file again, so only a different instance shows that it
        // was reloaded. Holding the old one also keeps its address from being reused by the new
        // one.
        const auto ended = engine();
        playToEnd();
        if (k.expected.isEmpty()) {
            EXPECT_EQ(engine(), ended) << k.name;
            EXPECT_FALSE(w().Timer6->Enabled()) << k.name;
            EXPECT_EQ(w().heldKey(), DeckKey::Stop) << k.name << ": as after the stop key";
        } else {
            EXPECT_NE(engine(), ended) << k.name;
            EXPECT_EQ(engine()->file, k.expected) << k.name;
            EXPECT_EQ(engine()->state, State::Running) << k.name;
        }
    }
}

TEST_F(PlaylistEditingTest, AShuffledRoundPlaysEveryEntryOnceAndWithoutLoopStops) {
    start();
    chooseFiles({a, b, c, d});
    w().setShuffle(true);
    w().setLoopMode(LoopMode::None);
    doubleClick(2);
    // The round begins with the entry double-clicked, c, and three more ends must bring the other
    // three. Their order is left open, so the played list is sorted before it is compared.
    QStringList played = {engine()->file};
    for (int i = 0; i < 3; ++i) {
        playToEnd();
        played.append(engine()->file);
    }
    // The fourth end must load nothing: the same instance stays the newest and the reel timer is
    // off.
    const auto last = engine();
    playToEnd();
    EXPECT_EQ(engine(), last);
    EXPECT_FALSE(w().Timer6->Enabled());
    QStringList sorted = played;
    sorted.sort();
    EXPECT_EQ(sorted, QStringList({a, b, c, d})) << played.join(' ').toStdString();
    EXPECT_EQ(played.first(), c);
    // With the list's loop the rounds go on.
    w().setLoopMode(LoopMode::Playlist);
    doubleClick(0);
    // The first entry and nine more make ten, so in rounds of four this passes the end of a round
    // twice.
    for (int i = 0; i < 9; ++i) playToEnd();
    EXPECT_EQ(engine()->state, State::Running);
}

TEST_F(PlaylistEditingTest, LoopAndShuffleAreTheDesktopsToReadAndSet) {
    start();
    chooseFiles({a, b});
    EXPECT_EQ(remote->state().loopStatus, "Playlist");
    EXPECT_FALSE(remote->state().shuffle);
    std::vector<DeckState> pushed;
    remote->onState = [&](const DeckState& s) { pushed.push_back(s); };
    DeckCommands commands = remote->commands();
    // The deck starts on Playlist, so with this order every call is a real change and has to be
    // reported.
    for (const char* status : {"None", "Track", "Playlist"}) {
        pushed.clear();
        commands.setLoopStatus(QString::fromLatin1(status));
        EXPECT_EQ(remote->state().loopStatus, status);
        ASSERT_FALSE(pushed.empty()) << status;
        // Only the last report is compared, since one command may send several.
        EXPECT_EQ(pushed.back().loopStatus, status);
    }
    pushed.clear();
    commands.setShuffle(true);
    // Read from the window itself, to show that the command reached the deck and not only the
    // state the remote reports.
    EXPECT_TRUE(w().shuffle);
    ASSERT_FALSE(pushed.empty());
    EXPECT_TRUE(pushed.back().shuffle);
    pushed.clear();
    commands.setShuffle(true);  // no change, nothing to tell
    EXPECT_TRUE(pushed.empty());
}

}  // namespace
}  // namespace tarvina::testing
