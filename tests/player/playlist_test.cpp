/*
 * Covers the program's own playlist: a file with one path per line, the folder it is kept in, and
 * the window that loads, extends and saves it. The plain tests call the file and folder functions
 * directly on temporary folders. The PlaylistTest ones put files in place, call start() for a
 * window that reads the saved playlist, feed it through chooseFiles and the click handlers, and
 * then look at the lists, the recorded messages and the bytes on disk. Whatever the window should
 * find must therefore exist before start(), and a second start() shows what was really saved.
 * Several tests redirect XDG_CONFIG_HOME to keep the user's own settings out of it.
 */
#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

#include "player/playlist_file.h"
#include "player_fixture.h"
#include "tests/support/scratch_mount.h"

namespace tarvina::testing {
namespace {

// A file that cannot be opened gives the same empty result as an empty one, so a test that cares
// about the difference has to check existence too.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opened without the Text flag, so line ends reach the disk exactly as given. A failed ASSERT
// leaves this helper only, and the calling test goes on.
void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(PlaylistFile, ReadingStopsAtTheFirstEmptyLineWhateverTheLineEnds) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/p";
    struct Case {
        QByteArray bytes;
        QStringList paths;
    };
    // "\r\n" must count as a single line end. Taken as two, "/a\r\n/b\r\n" would seem to have an
    // empty line after "/a", and reading would stop there. An empty first line leaves nothing to
    // read, even with "/a" following.
    const Case cases[] = {
        {"", {}},
        {"\r\n/a\r\n", {}},
        {"/a\r\n/b\r\n", {"/a", "/b"}},
        {"/a\r\n\r\n/b\r\n", {"/a"}},  // lines after an empty one are ignored
        {"/a\r\n/b", {"/a", "/b"}},    // a last line without its end is read
        {"/a\n/b\n", {"/a", "/b"}},
        {"/a\r/b\r", {"/a", "/b"}},
        {"/a\n\n/b", {"/a"}},
    };
    for (const Case& c : cases) {
        // Opening for writing truncates, so the same path serves every case with no remains of the
        // one before.
        writeRaw(path, c.bytes);
        const PlaylistRead read = readPlaylistFile(path);
        EXPECT_TRUE(read.error.isEmpty());
        EXPECT_EQ(read.paths, c.paths) << c.bytes.toStdString();
    }
}

TEST(PlaylistFile, DisplayNameIsTheNameOfAnExistingNormalFileOnly) {
    QTemporaryDir dir;
    writeRaw(dir.path() + "/song.mp3", "x");
    writeRaw(dir.path() + "/.hidden.mp3", "x");
    // A real file whose name contains a wildcard character. "s?ng.mp3" would match song.mp3 as a
    // pattern and must give nothing, while "s*.mp3" must be found by its literal name.
    writeRaw(dir.path() + "/s*.mp3", "x");
    QDir(dir.path()).mkdir("folder.mp3");
    EXPECT_EQ(displayName(dir.path() + "/song.mp3"), "song.mp3");
    EXPECT_EQ(displayName(dir.path() + "/.hidden.mp3"), "");
    EXPECT_EQ(displayName(dir.path() + "/folder.mp3"), "");
    EXPECT_EQ(displayName(dir.path() + "/gone.mp3"), "");
    EXPECT_EQ(displayName(dir.path() + "/s?ng.mp3"), "");  // no wildcard expansion
    EXPECT_EQ(displayName(dir.path() + "/s*.mp3"), "s*.mp3");
    EXPECT_EQ(displayName(""), "");
}

using PlaylistTest = PlayerTest;

TEST_F(PlaylistTest, DialogAppendsInOrderAndTheFirstEntryBecomesCurrent) {
    const QString a = addMedia("a.mp3", 10), b = addMedia("b.mpeg", 10), c = addMedia("c.wav", 10);
    start();
    chooseFiles({a});
    EXPECT_EQ(w().currentFile, a);
    // List1 shows the name and List2 holds the full path of the same entry, so one index has to
    // mean the same file in both.
    chooseFiles({b, c});
    ASSERT_EQ(w().List2->count(), 3);
    EXPECT_EQ(w().List1->item(1)->text(), "b.mpeg");
    EXPECT_EQ(w().List2->item(2)->text(), c);
    EXPECT_EQ(w().currentFile, a);  // the first of the whole playlist
    // The same file twice is listed twice.
    chooseFiles({a});
    EXPECT_EQ(w().List2->count(), 4);

    ASSERT_FALSE(dialog.requests.empty());
    // The most recent request; each opening of the dialog is recorded.
    const OpenFileRequest& r = dialog.requests.back();
    EXPECT_EQ(r.title, QString::fromUtf8("Ищем мультимедийные файлы"));
    EXPECT_EQ(r.filterName, "Media Files ");
    EXPECT_EQ(r.patterns, "*.mpg;*.avi;*.mov;*.wav;*.mp2;*.mp3;*.mpeg");
    // Beside it, all the media the deck plays, the playlists, and all files.
    ASSERT_EQ(r.otherFilters.size(), 3);
    // Only the beginning of this filter is fixed. The other patterns are looked for with a leading
    // space, wherever they stand, so more formats can be added without touching the test.
    EXPECT_TRUE(r.otherFilters[0].startsWith(QString::fromUtf8("Все медиафайлы (*.mpg *.avi ")));
    for (const char* pattern :
         {"*.flac", "*.ogg", "*.opus", "*.m4a", "*.wma", "*.mp4", "*.mkv", "*.webm"}) {
        EXPECT_TRUE(r.otherFilters[0].contains(QString(" ") + pattern)) << pattern;
    }
    EXPECT_EQ(r.otherFilters[2], QString::fromUtf8("Все файлы (*)"));
}

TEST_F(PlaylistTest, CancelChangesNothing) {
    const QString a = addMedia("a.mp3", 10);
    start();
    chooseFiles({a});
    // An empty answer stands for a dialog closed without a choice.
    dialog.answers.push_back({});  // cancel
    w().Picture2_Click(0);
    w().Picture2_Click(1);  // other members of the array do nothing
    EXPECT_EQ(w().List2->count(), 1);
    EXPECT_EQ(w().currentFile, a);
    // One request came from chooseFiles and one from index 0, so index 1 opened no dialog.
    EXPECT_EQ(dialog.requests.size(), 2u);
}

TEST_F(PlaylistTest, SaveWritesPathsInOrderAndLoadingGivesThemBack) {
    const QString a = addMedia("a.mp3", 10), b = addMedia("b.mp3", 10);
    start();
    chooseFiles({a, b, a});
    w().SaveList2_Click();
    const QString file = programDir.path() + "/PlList.dubrel";
    // Every path ends with "\r\n", the last one too, and the repeated file is written twice, in
    // its place.
    EXPECT_EQ(readAll(file), (a + "\r\n" + b + "\r\n" + a + "\r\n").toLocal8Bit());
    start();  // a new window reads what the last one saved
    ASSERT_EQ(w().List2->count(), 3);
    EXPECT_EQ(w().List2->item(1)->text(), b);
}

TEST_F(PlaylistTest, LinesThatAreNoTextAreSavedBackByteForByte) {
    // 0xFF never occurs in UTF-8, and 0xC3 needs a continuation byte that "(" is not. Decoding
    // such a line as ordinary text would replace these bytes, and saving would then destroy the
    // user's entry.
    const QByteArray odd = QByteArray("/music/\xff\xfe\xc3(.mp3");
    const QString file = programDir.path() + "/PlList.dubrel";
    writeRaw(file, odd + "\r\n/music/plain.mp3\r\n");
    start();
    ASSERT_EQ(w().List2->count(), 2);
    // With the second row chosen, saving still has to write the whole list.
    setListIndex(w().List2, 1);
    w().SaveList2_Click();
    EXPECT_EQ(readAll(file), odd + "\r\n/music/plain.mp3\r\n");
}

TEST_F(PlaylistTest, SavingAfterClearKeepsThePreviousPlaylist) {
    const QString a = addMedia("a.mp3", 10);
    start();
    // An empty list is treated in two ways: with no file yet, saving creates an empty one; with a
    // playlist already saved, it leaves that alone. The second save below stores a, and the third,
    // after clearing, must not wipe it.
    w().SaveList2_Click();  // no file yet: an empty one is created
    const QString file = programDir.path() + "/PlList.dubrel";
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(readAll(file).isEmpty());
    chooseFiles({a});
    w().SaveList2_Click();
    w().clear_Click();
    EXPECT_EQ(w().List1->count(), 0);
    EXPECT_EQ(w().List2->count(), 0);
    w().SaveList2_Click();
    EXPECT_EQ(readAll(file), (a + "\r\n").toLocal8Bit());
}

TEST_F(PlaylistTest, SaveGoesToTheFileThatWasReadWhateverItsCase) {
    const QString a = addMedia("a.mp3", 10), b = addMedia("b.mp3", 10);
    // The existing file differs from the default name by one capital letter. Saving under the
    // default name would leave two playlists side by side, with the new entries in one and the old
    // file unchanged.
    ASSERT_TRUE(writePlaylistFile(programDir.path() + "/PlList.Dubrel", {a}).isEmpty());
    start();
    chooseFiles({b});
    w().SaveList2_Click();
    EXPECT_FALSE(QFile::exists(programDir.path() + "/PlList.dubrel"));
    EXPECT_EQ(readAll(programDir.path() + "/PlList.Dubrel"),
              (a + "\r\n" + b + "\r\n").toLocal8Bit());
}

TEST_F(PlaylistTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    const QString a = addMedia("a.mp3", 10);
    // A folder in the way: the rename of the new file cannot replace it.
    ASSERT_TRUE(QDir(programDir.path()).mkdir("PlList.dubrel"));
    start();
    // Drops whatever start() reported, so that the single message counted below comes from saving.
    messages.shown.clear();
    chooseFiles({a});
    w().SaveList2_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8("Не удалось сохранить")));
    // The system's reason in Russian, as the rest of the message.
    const QString why = messages.shown[0].text.section(QStringLiteral("»: "), 1);
    EXPECT_FALSE(why.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << why.toStdString();
    EXPECT_TRUE(QFileInfo(programDir.path() + "/PlList.dubrel").isDir());
}

TEST_F(PlaylistTest, SaveOnAFullDiskKeepsTheOldFileByteForByteAndSaysSo) {
    ScratchMount disk;
    // Mounting a small tmpfs needs rights that not every machine grants; without them the test is
    // skipped, not failed.
    if (!disk.tmpfs(programDir.path(), 256 * 1024)) {
        GTEST_SKIP() << disk.reason().toStdString();
    }
    // Comes after the mount, which starts empty and hides what the folder held, and before the
    // filler, while there is still room.
    writeKeyPictures();
    const QString a = addMedia("a.mp3", 10), b = addMedia("b.mp3", 10), c = addMedia("c.mp3", 10);
    const QString file = programDir.path() + "/PlList.dubrel";
    ASSERT_TRUE(writePlaylistFile(file, {a, b, c}).isEmpty());
    const QByteArray before = readAll(file);
    // The old playlist has to be on the disk and its bytes noted before the space runs out, since
    // they are what the failed save is compared with.
    ASSERT_TRUE(fillUp(programDir.path() + "/filler"));
    start();
    ASSERT_EQ(w().List2->count(), 3);
    messages.shown.clear();
    chooseFiles({a});
    w().SaveList2_Click();
    EXPECT_EQ(readAll(file), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8("Прежний плейлист не тронут")))
        << messages.shown[0].text.toStdString();
    // Nothing half-written is left beside it.
    EXPECT_EQ(QDir(programDir.path()).entryList(QDir::Files, QDir::Name).join(' ').toStdString(),
              "PlList.dubrel filler");
}

// The environment variable for as long as the object lives.
class ScopedEnv {
  public:
    // The old value is taken in the initialiser list, before the body overwrites it. Only the
    // pointer to the name is kept, so the name must outlive the object, as a string literal does.
    ScopedEnv(const char* name, const QString& value) : name_(name), saved_(qgetenv(name)) {
        // qgetenv returns an empty array both for an unset variable and for an empty one; this
        // flag tells them apart, so that the destructor can remove a variable that was not there.
        had_ = qEnvironmentVariableIsSet(name);
        qputenv(name, QFile::encodeName(value));
    }
    // The environment belongs to the whole process, and a value left behind would reach the tests
    // that run later.
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, saved_);
        } else {
            qunsetenv(name_);
        }
    }

  private:
    const char* name_;
    QByteArray saved_;
    bool had_ = false;
};

TEST(PlaylistFolder,
     AProgramFolderThatCannotBeWrittenOrIsInstalledSendsThePlaylistToTheConfigFolder) {
    QTemporaryDir config;
    // Declared after the folder it points to, hence destroyed first: the variable is restored
    // before the folder is deleted.
    ScopedEnv env("XDG_CONFIG_HOME", config.path());
    QTemporaryDir program;
    EXPECT_EQ(playlistFolder(program.path()), program.path());
    // A folder that does not exist cannot be written either, so the answer falls back to the
    // config folder.
    EXPECT_EQ(playlistFolder(program.path() + "/not-there"), config.path() + "/tarvina");
    // The installed folder can be written by root, and the playlist still is the user's own.
    for (const char* layout : {"/usr/lib/tarvina", "/opt/lib/tarvina/"}) {
        // Both folders are writable here, so it is the ending "lib/tarvina" that decides, with or
        // without a slash at the end and below any prefix.
        const QString installed = program.path() + layout;
        ASSERT_TRUE(QDir().mkpath(installed));
        EXPECT_EQ(playlistFolder(installed), config.path() + "/tarvina") << layout;
    }
    // "lib" has to be a whole folder name: "mylib/tarvina" merely ends in the same letters and
    // keeps its playlist beside the program.
    const QString lookalike = program.path() + "/mylib/tarvina";
    ASSERT_TRUE(QDir().mkpath(lookalike));
    EXPECT_EQ(playlistFolder(lookalike), lookalike);
    // Nothing in the test makes this folder, so asking for the path has created it.
    EXPECT_TRUE(QFileInfo(config.path() + "/tarvina").isDir());
}

TEST(PlaylistFolder, WithoutHomeAndConfigVariablesTheUsersHomeIsThePasswordDatabases) {
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    ScopedEnv home("HOME", QString());
    ScopedEnv config("XDG_CONFIG_HOME", QString());
    // A program folder that does not exist forces the fallback, and with no usable variable the
    // home folder comes from the password database.
    EXPECT_EQ(playlistFolder(QStringLiteral("/nonexistent/tarvina")),
              QFile::decodeName(user->pw_dir) + "/.config/tarvina");
}

TEST(PlaylistFolder, AnInstalledFolderGivesItsPlaylistUntilTheConfigFolderHasOne) {
    QTemporaryDir config;
    ScopedEnv env("XDG_CONFIG_HOME", config.path());
    QTemporaryDir prefix;
    const QString installed = prefix.path() + "/usr/lib/tarvina";  // root may write it
    ASSERT_TRUE(QDir().mkpath(installed));
    // Neither place has a playlist yet, so there is no path to return.
    EXPECT_FALSE(playlistToRead(installed));
    // Written in lower case, and still found: the name is matched without regard to case.
    ASSERT_TRUE(writePlaylistFile(installed + "/pllist.dubrel", QStringList{"/a.mp3"}).isEmpty());
    EXPECT_EQ(playlistToRead(installed), installed + "/pllist.dubrel");
    const QString own = config.path() + "/tarvina/PlList.dubrel";
    ASSERT_TRUE(writePlaylistFile(own, QStringList{"/b.mp3"}).isEmpty());
    EXPECT_EQ(playlistToRead(installed), own);
}

TEST_F(PlaylistTest, AnInstalledCopyReadsThePlaylistBesideItUntilItHasSavedItsOwn) {
    QTemporaryDir config;
    ScopedEnv env("XDG_CONFIG_HOME", config.path());
    const QString a = addMedia("a.mp3", 10), b = addMedia("b.mp3", 10);
    const QString beside = programDir.path() + "/PLLIST.DUBREL";
    ASSERT_TRUE(writePlaylistFile(beside, {a}).isEmpty());
    const QByteArray besideBytes = readAll(beside);
    ScratchMount view;
    // Root is not held back by permission bits, so for root the folder is mounted read-only; for
    // other users changing the permissions is enough.
    const bool root = ::geteuid() == 0;
    if (root && !view.readOnly(programDir.path())) {
        GTEST_SKIP() << view.reason().toStdString();
    }
    if (!root) {
        // The execute bit stays, because without it the files inside the folder could not be
        // reached.
        ASSERT_TRUE(QFile::setPermissions(programDir.path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    // A destructor also runs when a failed ASSERT leaves the test early.
    struct Writable {  // so that the folder can be removed at the end
        QString path;
        ~Writable() {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    } writable{programDir.path()};
    // If the folder could still be written, the playlist would be saved beside the program and the
    // rest would prove nothing.
    ASSERT_FALSE(QFileInfo(programDir.path()).isWritable());

    start();
    ASSERT_EQ(w().List2->count(), 1);
    EXPECT_EQ(w().List2->item(0)->text(), a);
    EXPECT_EQ(w().List1->item(0)->text(), "a.mp3");
    chooseFiles({b});
    w().SaveList2_Click();
    const QString own = config.path() + "/tarvina/PlList.dubrel";
    // The saved copy holds the entry taken over from beside the program as well as the new one,
    // while the original keeps its bytes.
    EXPECT_EQ(readAll(own), (a + "\r\n" + b + "\r\n").toLocal8Bit());
    EXPECT_EQ(readAll(beside), besideBytes);

    start();  // from now on the saved copy is the one read
    ASSERT_EQ(w().List2->count(), 2);
    EXPECT_EQ(w().List2->item(1)->text(), b);
}

TEST_F(PlaylistTest, RightClickOpensTheMenuAndLeftClickDoesNot) {
    start();
    auto opened = [&](int16_t button) {
        bool seen = false;
        // Set before the click, because an open menu may hold the call until it is closed. The
        // timer then fires in the menu's event loop, notes the menu and closes it.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                seen = true;
                menu->close();
            }
        });
        w().List1_MouseDown(button, 0, 5, 5);
        // With no menu the timer has not fired yet. It refers to the local variable seen, so it
        // must run before this function returns.
        QCoreApplication::processEvents();
        return seen;
    };
    // The handler gets 2 for the right button and 1 for the left.
    EXPECT_TRUE(opened(2));
    EXPECT_FALSE(opened(1));
    // The two requests first, then taking out the chosen entries and saving as .m3u8.
    const QList<QAction*> items = w().Meny->actions();
    ASSERT_EQ(items.size(), 4);
    // The first two are compared as objects, since they must be the very actions the window keeps
    // as members; the last two are known by their text.
    EXPECT_EQ(items[0], w().clear);
    EXPECT_EQ(items[1], w().SaveList2);
    EXPECT_EQ(w().clear->text(), QString::fromUtf8("Очистить PlayList"));
    EXPECT_EQ(w().SaveList2->text(), QString::fromUtf8("Сохранить PlayList"));
    EXPECT_EQ(items[2]->text(), QString::fromUtf8("Удалить из PlayList"));
    EXPECT_EQ(items[3]->text(), QString::fromUtf8("Сохранить PlayList как…"));
}

}  // namespace
}  // namespace tarvina::testing
