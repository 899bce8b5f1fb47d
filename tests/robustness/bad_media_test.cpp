// The bad media corpus (make_bad_media.sh) played through the window with the real engine:
// whatever an entry is, the window never crashes or hangs, every engine call comes back soon,
// and the next entry plays.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "platform/media/gst_engine.h"
#include "timed_window.h"

namespace tarvina::testing {
namespace {

QString corpus() {
    static const QString dir = [] {
        const QString path = QStringLiteral(TARVINA_BAD_MEDIA_DIR);
        if (!QFile::exists(path + "/good.wav")) {
            // Run by hand, without the CTest fixture that writes it first.
            QProcess::execute("/bin/sh", {QStringLiteral(TARVINA_MAKE_BAD_MEDIA), path});
        }
        return path;
    }();
    return dir;
}
QString item(const char* name) { return corpus() + "/" + QString::fromUtf8(name); }

struct BadEntry {
    std::string name;  // test name
    QString path;
};

std::vector<BadEntry> badEntries() {
    std::vector<BadEntry> list = {
        {"empty_mp3", "empty.mp3"},
        {"text_as_mp3", "text.mp3"},
        {"folder_named_mp3", "folder.mp3"},
        {"missing_file", "no_such_file.mp3"},
        {"empty_path", ""},
    };
    for (const char* kind : {"truncated", "header_only", "flipped"}) {
        for (const char* ext : {"mp3", "wav", "avi", "mov"}) {
            const QString file = QStringLiteral("%1.%2").arg(kind, ext);
            list.push_back({QString(file).replace('.', '_').toStdString(), file});
        }
    }
    list.push_back({"very_long_name", QString(240, 'n') + ".wav"});
    // A name that is not UTF-8 arrives as text the way the desktop decodes it.
    list.push_back({"latin1_name", QFile::decodeName("caf\xe9_latin1.wav")});
    return list;
}

void PrintTo(const BadEntry& e, std::ostream* os) { *os << e.name; }

class BadMedia : public TimedWindowTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadMedia, TheWindowPassesOverItAndPlaysTheNextEntry) {
    const BadEntry& e = GetParam();
    const QString bad = e.path.isEmpty() ? QString() : item(qPrintable(e.path));
    const QString good = item("good.wav");
    startWith({bad, good});
    doubleClick(0);
    EXPECT_TRUE(playsOnTo(good)) << "the entry after " << e.name << " did not play";
    EXPECT_LT(slowestEngineCallMs(), kCallBoundMs);
    EXPECT_LT(slowestHandlerMs, kCallBoundMs);
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadMedia, ::testing::ValuesIn(badEntries()),
                         [](const auto& param) { return param.param.name; });

// Files that go bad while they play.
struct Mishap {
    const char* name;
    const char* file;
    std::function<void(const QString&)> act;
};

void PrintTo(const Mishap& m, std::ostream* os) { *os << m.name; }

class WhilePlaying : public TimedWindowTest, public ::testing::WithParamInterface<Mishap> {};

TEST_P(WhilePlaying, TheNextEntryStillPlays) {
    const Mishap& m = GetParam();
    const QString victim = scratch.path() + "/victim_" + m.file;
    ASSERT_TRUE(QFile::copy(item(m.file), victim));
    const QString good = item("good.wav");
    startWith({victim, good});
    doubleClick(0);
    ASSERT_TRUE(runUntil([&] { return window->currentFile == victim && position() > 1.2; }))
        << "the file to break did not play";
    m.act(victim);
    EXPECT_TRUE(playsOnTo(good));
    EXPECT_LT(slowestEngineCallMs(), kCallBoundMs);
    EXPECT_LT(slowestHandlerMs, kCallBoundMs);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WhilePlaying,
    ::testing::Values(
        Mishap{"removed_wav", "good.wav", [](const QString& f) { QFile::remove(f); }},
        Mishap{"removed_mp3", "good.mp3", [](const QString& f) { QFile::remove(f); }},
        Mishap{"cut_short_mp3", "good.mp3", [](const QString& f) { QFile::resize(f, 2000); }},
        Mishap{"cut_short_avi", "good.avi", [](const QString& f) { QFile::resize(f, 5000); }},
        Mishap{"overwritten_wav", "good.wav",
               [](const QString& f) {
                   QFile file(f);
                   if (file.open(QIODevice::ReadWrite)) file.write(QByteArray(200000, '\x55'));
               }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TimedWindowTest, AnEntryWithoutReadPermissionIsPassedOver) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const QString locked = scratch.path() + "/locked.wav";
    ASSERT_TRUE(QFile::copy(item("good.wav"), locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    const QString good = item("good.mp3");
    startWith({locked, good});
    doubleClick(0);
    EXPECT_TRUE(playsOnTo(good));
    EXPECT_LT(slowestEngineCallMs(), kCallBoundMs);
}

}  // namespace
}  // namespace tarvina::testing
