/*
 * Sends Qt key, wheel and drag events to the player window and checks that the deck answers them
 * as it does its own keys, wheels and file dialog. The fixture starts the window, builds the
 * control on it and then turns on keyboard and drop handling, so that events sent by a test find
 * their handlers in place. Drops go in two steps, an offer and then the drop itself, and tests
 * compare the resulting playlist with the files they wrote to a temporary folder. The last test
 * needs no window and compares the offered media types with the desktop entry.
 */
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include "platform/file_names.h"
#include "player/remote_control.h"
#include "player_fixture.h"

namespace tarvina::testing {
namespace {

using State = SimEngine::State;

class RemoteInputTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        a = addMedia("a.mp3", 30);
        b = addMedia("b.wav", 20);
        // The window must be up before the control is built on it, and both inputs are switched on
        // before any test sends an event.
        start();
        control = std::make_unique<RemoteControl>(w(), messages);
        control->installKeyboard();
        control->acceptDrops();
        // Makes the window the application's active one, as the desktop would, instead of relying
        // on the platform the tests run on.
        QApplication::setActiveWindow(&w());
    }
    void TearDown() override {
        control.reset();
        PlayerTest::TearDown();
    }
    // With its text given, so that keys without a character (the media keys) need no lookup.
    void key(QKeyCombination keys) {
        QTest::sendKeyEvent(QTest::Click, &w(), keys.key(), QString(), keys.keyboardModifiers());
    }
    // Qt counts the angle in eighths of a degree, so 120 is one notch of a common mouse wheel. The
    // pixel delta is left null, so the angle is all the wheel has to go by.
    void turn(QWidget* wheel, int angle) {
        const QPointF at(wheel->width() / 2.0, wheel->height() / 2.0);
        QWheelEvent e(at, wheel->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(wheel, &e);
    }
    std::unique_ptr<RemoteControl> control;
    QString a, b;
};

TEST_F(RemoteInputTest, StartUpFocusPaintsNoWheelTouched) {
    w().activateWindow();
    // Lets the focus events that follow the activation arrive before the frames are looked at.
    QApplication::processEvents();
    for (bvlWHEEL* wheel : {w().bvlWHEEL1, w().bvlWHEEL2, w().bvlWHEEL3}) {
        EXPECT_FALSE(wheel->hasFocusedFrame()) << wheel->objectName().toStdString();
    }
}

TEST_F(RemoteInputTest, KeysDriveTheDeckAsItsOwnKeysDo) {
    // Appending starts nothing, so the first press of the space bar has a stopped deck and no
    // chosen entry to work with.
    control->appendFiles({a, b});
    key(Qt::Key_Space);  // a stopped deck plays the selected entry, or the first
    ASSERT_TRUE(engine());
    EXPECT_EQ(engine()->file, a);
    EXPECT_EQ(engine()->state, State::Running);
    EXPECT_TRUE(w().GUI_Button1[3]->selected());
    key(Qt::Key_Space);
    EXPECT_EQ(engine()->state, State::Paused);
    EXPECT_TRUE(w().GUI_Button1[5]->selected());
    key(Qt::Key_Space);
    EXPECT_EQ(engine()->state, State::Running);

    key(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(engine()->position, 6);
    // Two presses back from 6 s end at 0; the position must not become negative.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(engine()->position, 0);

    const int16_t volume = w().bvlWHEEL3->Value();
    key(Qt::Key_Up);
    EXPECT_EQ(w().bvlWHEEL3->Value(), volume + 1);
    // The engine's volume is the wheel's value * 100 - 5000. With the wheel at 25, one step up
    // gives 26 and so -2400.
    EXPECT_EQ(engine()->volume, (volume + 1) * 100 - 5000);
    key(Qt::Key_Down);
    // Two steps down from one above the start end one below it.
    key(Qt::Key_Down);
    EXPECT_EQ(w().bvlWHEEL3->Value(), volume - 1);

    key(Qt::Key_MediaNext);
    EXPECT_EQ(engine()->file, b);
    key(Qt::Key_MediaPrevious);
    EXPECT_EQ(engine()->file, a);
    key(Qt::Key_MediaPause);
    EXPECT_EQ(engine()->state, State::Paused);
    key(Qt::Key_MediaPlay);
    EXPECT_EQ(engine()->state, State::Running);
    key(Qt::Key_MediaStop);
    EXPECT_EQ(engine()->state, State::Stopped);
    EXPECT_EQ(w().heldKey(), DeckKey::Stop);

    // a was the last track loaded, so playing b shows that Return goes by the selected row and not
    // by the deck's current file.
    setListIndex(w().List1, 1);
    key(Qt::Key_Return);
    EXPECT_EQ(engine()->file, b);
    EXPECT_EQ(engine()->state, State::Running);
}

TEST_F(RemoteInputTest, EscapeLeavesFullScreenOnly) {
    control->openFiles({addMedia("clip.avi", 30, true)});
    key(Qt::Key_Escape);  // not in full screen: nothing to leave, nothing entered
    EXPECT_EQ(w().fullScreen, kFalse);
    w().Command1_Click();
    // Without this the last checks would pass even if full screen had not been entered.
    ASSERT_NE(w().fullScreen, kFalse);
    QApplication::setActiveWindow(&w());  // shown again, as the desktop activates it
    key(Qt::Key_Escape);
    EXPECT_EQ(w().fullScreen, kFalse);
    EXPECT_FALSE(w().isMaximized());
}

TEST_F(RemoteInputTest, CtrlOOpensTheCompartmentAndTheDialog) {
    OpenFileSelection choice;
    choice.folder = QFileInfo(b).absolutePath();
    choice.names = {"b.wav"};
    // The answer is queued before the key is sent, because the dialog takes its selection from
    // here while the key press is being handled.
    dialog.answers.push_back(choice);
    key(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(w().List2->count(), 1);
    // Asks whether the picture is shown within the window, whatever the state of the window
    // itself.
    EXPECT_TRUE(w().Picture2[0]->isVisibleTo(&w()));  // the holder over the playlist
    EXPECT_TRUE(w().GUI_Button1[3]->Enabled());
}

TEST_F(RemoteInputTest, OneNotchTurnsAWheelOneStepAndTheEngineFollows) {
    control->openFiles({a});
    const int16_t volume = w().bvlWHEEL3->Value();
    turn(w().bvlWHEEL3, 120);
    EXPECT_EQ(w().bvlWHEEL3->Value(), volume + 1);
    EXPECT_EQ(engine()->volume, (volume + 1) * 100 - 5000);
    // -240 is two notches at once, so the wheel goes from one above its start to one below.
    turn(w().bvlWHEEL3, -240);
    EXPECT_EQ(w().bvlWHEEL3->Value(), volume - 1);
    // A fine-grained wheel makes its step once the turn adds up to a notch.
    turn(w().bvlWHEEL3, 60);
    EXPECT_EQ(w().bvlWHEEL3->Value(), volume - 1);
    // 60 + 60 makes the 120 of a notch. The first half has to be kept between events, or a
    // fine-grained wheel would not move anything.
    turn(w().bvlWHEEL3, 60);
    EXPECT_EQ(w().bvlWHEEL3->Value(), volume);

    const int16_t speed = w().bvlWHEEL2->Value();
    turn(w().bvlWHEEL2, 120);
    EXPECT_EQ(w().bvlWHEEL2->Value(), speed + 1);
    EXPECT_DOUBLE_EQ(engine()->rate, (speed + 1) / 10.0);
    // The balance wheel's first step reaches the engine as 500.
    turn(w().bvlWHEEL1, 120);
    EXPECT_EQ(w().bvlWHEEL1->Value(), 1);
    EXPECT_EQ(engine()->balance, 500);
}

class RemoteDropTest : public RemoteInputTest {
  protected:
    QString file(const QString& relative) {
        const QString path = folder.path() + "/" + relative;
        // QFile does not create missing folders, so they are made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so only fits functions
        // that return void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // Offers the drop to the deck; true when the deck takes it.
    bool drop(const QMimeData& data) {
        const QPoint at(w().width() / 2, w().height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w(), &enter);
        // Qt sends a drop only to a target that accepted the drag, so a refused offer ends here
        // and no drop event follows.
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w(), &dropped);
        return dropped.isAccepted();
    }
    // The caller owns the returned data and must keep it until drop() is done, as the events only
    // point to it.
    static QMimeData* urls(const QStringList& paths) {
        auto* data = new QMimeData;
        QList<QUrl> list;
        for (const QString& p : paths) list.append(QUrl::fromLocalFile(p));
        data->setUrls(list);
        return data;
    }
    QTemporaryDir folder;
};

TEST_F(RemoteDropTest, FilesAndAFoldersMediaAreAppendedAndNothingStarts) {
    const QString album = folder.path() + "/album";
    // The second track is written first, so the expected order cannot come from the order of
    // creation. Its capital ending also has to count as media.
    const QString two = file("album/2 two.MP3"), one = file("album/1 one.wav");
    file("album/cover.jpg");
    file("album/deeper/3 three.mp3");
    const QString clip = file("clip.avi");
    const QString notes = file("notes.txt");
    const int made = world->created();

    std::unique_ptr<QMimeData> data(urls({clip, album, notes}));
    ASSERT_TRUE(drop(*data));
    // The folder's tracks stand where the folder was dropped, sorted by name. The picture, the
    // track one folder deeper and the text file stay out.
    const QStringList expected = {clip, one, two};
    QStringList paths;
    for (int i = 0; i < w().List2->count(); ++i) paths.append(w().List2->item(i)->text());
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(w().List1->item(1)->text(), "1 one.wav");
    // The first entry becomes the current file, yet no engine is made and the Open key stays held.
    EXPECT_EQ(w().currentFile, clip);
    EXPECT_EQ(world->created(), made);
    EXPECT_EQ(w().heldKey(), DeckKey::Open);
}

TEST_F(RemoteDropTest, ANameThatIsNoTextIsDroppedAsAFileAndInAFolder) {
    const QByteArray base = QFile::encodeName(folder.path());
    ASSERT_TRUE(QDir().mkpath(folder.path() + "/album"));
    // A lone \xe9 is not valid UTF-8, so these names have no proper text form. A hex escape runs
    // on for as long as hex digits follow, which the i and the dot after it are not.
    const QByteArray loose = base + "/lat\xe9in.mp3", inside = base + "/album/caf\xe9.wav";
    for (const QByteArray& name : {loose, inside}) {
        // The C library takes the bytes as they are, so the file gets exactly this name.
        FILE* raw = std::fopen(name.constData(), "wb");
        ASSERT_NE(raw, nullptr);
        std::fclose(raw);
    }
    QMimeData data;
    data.setUrls(
        {QUrl(fileUrl(fileNameFromBytes(loose))), QUrl::fromLocalFile(folder.path() + "/album")});
    ASSERT_TRUE(drop(data));
    ASSERT_EQ(w().List2->count(), 2);
    // Compared as bytes, since the point is that the entry in the list leads back to the very same
    // file on disk.
    EXPECT_EQ(fileNameBytes(w().List2->item(0)->text()), loose);
    EXPECT_EQ(fileNameBytes(w().List2->item(1)->text()), inside);
    for (const QByteArray& name : {loose, inside}) ::unlink(name.constData());  // out of Qt's reach
}

TEST_F(RemoteDropTest, AnythingElseIsRefused) {
    file("empty/readme.txt");
    QMimeData text;
    text.setText(QStringLiteral("/tmp/a.mp3"));
    std::unique_ptr<QMimeData> web(new QMimeData);
    web->setUrls({QUrl(QStringLiteral("ftp://example.org/a.mp3"))});
    // One folder that holds no media and one media name with no file behind it: together they
    // still leave nothing to take.
    std::unique_ptr<QMimeData> plain(urls({folder.path() + "/empty", folder.path() + "/gone.mp3"}));
    for (const QMimeData* data :
         std::initializer_list<const QMimeData*>{&text, web.get(), plain.get()}) {
        EXPECT_FALSE(drop(*data));
    }
    EXPECT_EQ(w().List1->count(), 0);
}

TEST_F(RemoteDropTest, WhatAFileHoldsDecidesAndTheRefusedAreNamedInOneMessage) {
    // Fills the file that file() has just created; opening it again for writing replaces its empty
    // content.
    auto write = [&](const QString& relative, const QByteArray& bytes) {
        const QString path = file(relative);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    // The length is given because the header contains zero bytes; without it QByteArray would stop
    // at the first one. The eight bytes appended below are the sound itself, making 52 in all.
    QByteArray wave(
        "RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00"
        "\x88\x58\x01\x00\x02\x00\x10\x00"
        "data\x08\x00\x00\x00",
        44);
    wave.append(8, '\0');
    const QByteArray text = QByteArray("Not a song at all.\n").repeated(20);
    const QString live = write("live recording.txt", wave);  // a song with the wrong ending
    const QString fake = write("fake.mp3", text);            // text with a song's ending
    const QString album = folder.path() + "/album";
    // These bytes match no known format, so the ending decides and the file is taken.
    const QString song = write("album/a.flac", QByteArray(64, '\x01'));  // unknown: the name
    write("album/cover.jpg", QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11));
    const QString notes = write("notes.txt", text);

    // Two files are taken and two refused. The folder's song comes second because the refused file
    // between them leaves no gap in the list.
    std::unique_ptr<QMimeData> data(urls({live, fake, album, notes}));
    ASSERT_TRUE(drop(*data));
    QStringList paths;
    for (int i = 0; i < w().List2->count(); ++i) paths.append(w().List2->item(i)->text());
    EXPECT_EQ(paths, (QStringList{live, song}));
    // One message, without waiting, naming what was left out (not the picture in the folder).
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(messages.told.size(), 1u);
    const QString said = messages.told[0].text;
    EXPECT_TRUE(said.contains("«fake.mp3»")) << said.toStdString();
    EXPECT_TRUE(said.contains("«notes.txt»")) << said.toStdString();
    EXPECT_FALSE(said.contains("cover")) << said.toStdString();
}

// A link dragged from a browser: a station or a file on a server, appended as the address itself
// (encoded as the link carries it) and shown whole; nothing starts.
TEST_F(RemoteDropTest, ALinkToAServerIsAppendedAsItsAddress) {
    std::unique_ptr<QMimeData> web(new QMimeData);
    // The first address needs no encoding. The second is given with Cyrillic letters and a space,
    // and has to reach the path list percent-encoded.
    web->setUrls({QUrl(QStringLiteral("http://127.0.0.1:8000/radio")),
                  QUrl(QStringLiteral("https://example.org/песня 1.mp3"))});
    const int made = world->created();
    ASSERT_TRUE(drop(*web));
    ASSERT_EQ(w().List2->count(), 2);
    EXPECT_EQ(w().List2->item(0)->text(), "http://127.0.0.1:8000/radio");
    EXPECT_EQ(w().List2->item(1)->text(),
              "https://example.org/%D0%BF%D0%B5%D1%81%D0%BD%D1%8F%201.mp3");
    EXPECT_EQ(w().List1->item(0)->text(), "http://127.0.0.1:8000/radio");  // shown whole
    EXPECT_EQ(world->created(), made);
    EXPECT_EQ(w().heldKey(), DeckKey::Open);
}

TEST(RemoteMimeTypes, TheBusOffersWhatTheMenuEntryOffers) {
    QFile entry(QStringLiteral(TARVINA_DESKTOP_FILE));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QStringList types;
    // The nine characters of the key are cut off, and the empty part after a closing semicolon is
    // skipped. The lists are compared whole, so the order of the types counts too.
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith("MimeType="))
            types = QString::fromUtf8(line.mid(9)).split(';', Qt::SkipEmptyParts);
    EXPECT_EQ(RemoteControl::mimeTypes(), types);
}

}  // namespace
}  // namespace tarvina::testing
