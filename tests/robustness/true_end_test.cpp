// The end of a song in the window, on files whose length GStreamer only estimates: the deck
// moves on when the sound ends, with the length text and the position text meeting there, not
// when the position reaches the estimate. Each file holds exactly 12 s of sound.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "platform/desktop.h"
#include "timed_window.h"

namespace tarvina::testing {
namespace {

QString library(const char* name) {
    static const QString dir = [] {
        const QString path = QStringLiteral(TARVINA_BAD_MEDIA_DIR "/library");
        if (!QFile::exists(path + "/ready")) {
            // Run by hand, without the CTest fixture that writes it first.
            QProcess::execute("/bin/sh", {QStringLiteral(TARVINA_MAKE_LIBRARY), path});
        }
        return path;
    }();
    return QDir(dir).filePath(name);
}

class TrueEnd : public TimedWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TrueEnd, TheDeckMovesOnWhereTheSoundEnds) {
    const QString song = library(GetParam());
    if (!QFile::exists(song)) GTEST_SKIP() << GetParam() << ": its encoder is not installed";
    const QString next = library("swing.wav");
    startWith({song, next});
    doubleClick(0);
    ASSERT_EQ(window->currentFile, song);
    // The last stretch, from a little before the length shown at the load.
    const double shownAtLoad = localeNumber(window->txtlength->text()).value_or(0);
    window->mediaPosition->SetCurrentPosition(shownAtLoad - 1.5);
    QString length, elapsed;
    ASSERT_TRUE(runUntil(
        [&] {
            if (window->currentFile != song) return true;
            length = window->txtlength->text();
            elapsed = window->txtelapse->text();
            return false;
        },
        15));
    // The last texts before it moved on: the sound had played to its end, and the length shown
    // was not short of it.
    EXPECT_GE(localeNumber(elapsed).value_or(0), 11.8) << "shown at the load: " << shownAtLoad;
    EXPECT_GE(localeNumber(length).value_or(0), 11.97) << "shown at the load: " << shownAtLoad;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrueEnd, ::testing::Values("vbr_plain.mp3", "streamed.webm"),
                         [](const auto& p) {
                             std::string name = p.param;
                             for (char& c : name) c = c == '.' ? '_' : c;
                             return name;
                         });

}  // namespace
}  // namespace tarvina::testing
