#pragma once
// A player window on the real engine whose every engine call and handler is timed, driven the
// way its timers would drive it, for the robustness tests.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "player/frmdshow.h"

namespace tarvina::testing {

// A call that takes longer than this has hung the window (a broken file is given up on well
// before: the engine waits under a second for it to preroll and two for its length).
inline constexpr double kCallBoundMs = 5000;

struct CallTimes {
    double slowestMs = 0;
    const char* slowestCall = "";
};

class TimedWindowTest : public ::testing::Test {
  protected:
    TimedWindowTest();
    ~TimedWindowTest() override;
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A window whose playlist holds these paths, as the open dialog would have added them.
    void startWith(const QStringList& paths);
    void doubleClick(int index);
    // Runs the event loop and the window's timer handlers until done() or the time is up.
    bool runUntil(const std::function<bool()>& done, double seconds = 12);
    // The position of the loaded file, or -1 while there is none.
    double position() const;
    // True once `path` is the window's file and has played past its first second and a bit.
    bool playsOnTo(const QString& path);
    double slowestEngineCallMs() const { return times_->slowestMs; }

    QTemporaryDir programDir;
    QTemporaryDir scratch;
    std::unique_ptr<frmdshow> window;
    double slowestHandlerMs = 0;

  private:
    struct Services;
    std::unique_ptr<Services> services_;
    std::shared_ptr<CallTimes> times_ = std::make_shared<CallTimes>();
};

}  // namespace tarvina::testing
