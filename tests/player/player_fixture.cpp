/*
 * Runs a real frmdshow window on a simulated engine, with the clock moved by hand. A test
 * registers files with addMedia, builds the window with start, fills the list with chooseFiles,
 * then calls doubleClick and play. The helpers after start use the window without checking it, so
 * start has to come first.
 */
#include "player_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>

namespace tarvina::testing {

void PlayerTest::SetUp() {
    ASSERT_TRUE(programDir.isValid());
    ASSERT_TRUE(mediaDir.isValid());
    QLocale::setDefault(QLocale::c());
    writeKeyPictures();
}

void PlayerTest::TearDown() {
    window.reset();
    QLocale::setDefault(QLocale::c());
}

// The old file is removed before the skip test, so a second call with names in skip takes away
// pictures that SetUp wrote.
void PlayerTest::writeKeyPictures(const QStringList& skip) {
    QDir(programDir.path()).mkpath("Images");
    const QStringList names = {"1.jpg", "2.jpg", QString::fromUtf8("1\u0430.jpg"), "2a.jpg"};
    int shade = 60;
    for (const QString& name : names) {
        const QString path = programDir.path() + "/Images/" + name;
        QFile::remove(path);
        if (skip.contains(name)) continue;
        QImage image(47, 67, QImage::Format_RGB32);
        image.fill(QColor(shade, shade, shade));
        shade += 40;
        ASSERT_TRUE(image.save(path, "JPG"));
    }
}

QString PlayerTest::addMedia(const QString& name, double duration, bool video) {
    const QString path = mediaDir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    world->files[path] = SimMedia{duration, video};
    return path;
}

void PlayerTest::start() {
    window = std::make_unique<frmdshow>(services(world->factory(), programDir.path()));
    window->Form_Load();
}

// The folder comes from the first path alone, so paths must not be empty and must share one
// folder.
void PlayerTest::chooseFiles(const QStringList& paths) {
    OpenFileSelection selection;
    selection.folder = QFileInfo(paths.first()).absolutePath();
    for (const QString& p : paths) selection.names.append(QFileInfo(p).fileName());
    dialog.answers.push_back(selection);
    window->pressKey(DeckKey::Open);
    window->Timer3_Timer();
    window->Picture2_Click(0);
}

void PlayerTest::doubleClick(int index) {
    setListIndex(window->List1, index);
    window->List1_DblClick();
}

void PlayerTest::play(double seconds) {
    // The timers tick on a 50 ms grid; each due timer runs once per its interval.
    int elapsedMs = 0;
    const int totalMs = static_cast<int>(seconds * 1000 + 0.5);
    while (elapsedMs < totalMs) {
        world->advance(0.05);
        elapsedMs += 50;
        // On a shared step the readouts refresh before the reel tick. The count restarts with each
        // call: after play(1.6) the next refresh comes 500 ms into the next call, not 400.
        if (elapsedMs % 500 == 0) window->Timer1_Timer();
        if (window->Timer2->Enabled() && elapsedMs % window->Timer2->Interval() == 0) {
            window->Timer2_Timer();
        }
        if (window->Timer6->Enabled() && elapsedMs % window->Timer6->Interval() == 0) {
            window->Timer6_Timer();
        }
    }
}

}  // namespace tarvina::testing
