// The bad media corpus (make_bad_media.sh) played through the window with the real engine:
// whatever an entry is, the window never crashes or hangs, every engine call comes back soon,
// and the next entry plays.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <thread>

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

// Whoever opens the pipe for reading would wait for a writer for ever: this one notices such a
// reader and lets it go, so that a test of a fault that blocks fails instead of hanging.
class PipeWatch {
  public:
    explicit PipeWatch(const QString& fifo) : path_(QFile::encodeName(fifo)) {
        thread_ = std::thread([this] {
            while (!done_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {  // there is a reader
                    opened_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~PipeWatch() {
        done_ = true;
        thread_.join();
    }
    bool opened() const { return opened_; }

  private:
    QByteArray path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

TEST_F(TimedWindowTest, APipeOrADeviceIsPassedOverWithoutOpeningIt) {
    const QString fifo = scratch.path() + "/pipe.mp3";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    PipeWatch watch(fifo);
    const QString good = item("good.wav");
    startWith({fifo, "/dev/zero", good});
    doubleClick(0);
    EXPECT_TRUE(playsOnTo(good));
    EXPECT_FALSE(watch.opened()) << "the pipe was opened for reading";
    EXPECT_LT(slowestEngineCallMs(), 500);
    EXPECT_LT(slowestHandlerMs, 1000);
}

// A file whose name is no text in the locale's encoding, listed in the playlist file byte for
// byte as another program would have written it.
TEST_F(TimedWindowTest, AnEntryWhoseNameIsNoTextPlaysAndShowsAName) {
    const QByteArray raw = QFile::encodeName(scratch.path()) + "/caf\xe9.wav";
    ASSERT_TRUE(QFile::copy(item("good.wav"), scratch.path() + "/copy.wav"));
    ASSERT_EQ(
        ::rename(QFile::encodeName(scratch.path() + "/copy.wav").constData(), raw.constData()), 0);
    {
        QFile list(programDir.path() + "/PlList.Dubrel");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(raw + "\r\n" + QFile::encodeName(item("good.mp3")) + "\r\n");
    }
    startWith({});
    ASSERT_EQ(window->List1->count(), 2);
    const QString shown = window->List1->item(0)->text();
    EXPECT_TRUE(shown.startsWith("caf")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".wav")) << shown.toStdString();
    doubleClick(0);
    EXPECT_TRUE(runUntil([&] { return listIndex(window->List1) == 0 && position() > 1.3; }, 5))
        << "the entry did not play";
    ::unlink(raw.constData());  // Qt cannot reach it to remove it with the folder
}

}  // namespace
}  // namespace tarvina::testing
