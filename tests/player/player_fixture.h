#pragma once
// A player window on the simulated engine, with every desktop service scripted.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "platform/media/sim_engine.h"
#include "player/frmdshow.h"
#include "player/remote_control.h"
#include "tests/support/scripted_services.h"

namespace tarvina::testing {

class PlayerTest : public ::testing::Test, protected ScriptedDesktop {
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
    std::unique_ptr<frmdshow> window;
};

// The window with its remote control, and a cache folder of its own (covers are written there).
class RemotePlayerTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(cache.isValid());
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    }
    void TearDown() override {
        control.reset();
        PlayerTest::TearDown();
        qunsetenv("XDG_CACHE_HOME");
    }
    void start() {
        PlayerTest::start();
        control = std::make_unique<RemoteControl>(w(), messages);
    }

    QTemporaryDir cache;
    std::unique_ptr<RemoteControl> control;
};

}  // namespace tarvina::testing
