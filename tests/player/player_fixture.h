#pragma once
// A player window on the simulated engine, with every desktop service scripted.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <deque>
#include <memory>

#include "platform/media/sim_engine.h"
#include "player/frmdshow.h"

namespace tarvina::testing {

struct ScriptedDialog : FileDialogService {
    // The user's answers in turn; an empty selection stands for cancel.
    std::deque<OpenFileSelection> answers;
    std::vector<OpenFileRequest> requests;
    std::optional<OpenFileSelection> openFiles(const OpenFileRequest& r) override {
        requests.push_back(r);
        if (answers.empty()) return std::nullopt;
        OpenFileSelection a = answers.front();
        answers.pop_front();
        if (a.names.isEmpty()) return std::nullopt;
        return a;
    }
};

struct ScriptedLauncher : ProgramLauncher {
    QStringList available;
    QStringList started;
    QStringList tried;
    bool start(const QString& program) override {
        tried.append(program);
        if (!available.contains(program)) return false;
        started.append(program);
        return true;
    }
};

struct FixedScreen : ScreenMetrics {
    int w = 1024, h = 768;
    int widthTwips() const override { return w * 15; }
    int heightTwips() const override { return h * 15; }
};

struct RecordedMessage {
    MessageIcon icon;
    QString title;
    QString text;
};
struct RecordingMessages : MessageService {
    std::vector<RecordedMessage> shown;
    void show(QWidget*, MessageIcon icon, const QString& title, const QString& text) override {
        shown.push_back({icon, title, text});
    }
};

class PlayerTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the four key pictures into the program folder's Images/.
    void writeKeyPictures(const QStringList& skip = {});
    // A media file known to the simulated engine (and present on disk, so it gets a name).
    QString addMedia(const QString& name, double duration, bool video = false);
    void start();
    // Fills the playlist through the dialog with names from one folder.
    void chooseFiles(const QStringList& paths);
    void doubleClick(int index);
    // Moves the clock on and runs the 500 ms and reel ticks that fall in it, in time order.
    void play(double seconds);

    std::shared_ptr<SimEngine> engine() const { return world->newest(); }
    frmdshow& w() { return *window; }

    QTemporaryDir programDir;
    QTemporaryDir mediaDir;
    std::shared_ptr<SimWorld> world = std::make_shared<SimWorld>();
    ScriptedDialog dialog;
    ScriptedLauncher launcher;
    FixedScreen screen;
    RecordingMessages messages;
    std::unique_ptr<frmdshow> window;
};

}  // namespace tarvina::testing
