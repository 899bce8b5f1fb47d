/*
 * Runs a real player window whose media engines are wrapped to time the calls passed through them,
 * and stands in for the window's timers in a polling loop. startWith builds the window and must
 * come before doubleClick, runUntil and position, which use it unchecked. Two records are kept:
 * the slowest engine call, in a CallTimes shared by the engines of one test, and the slowest
 * handler, whose time includes the engine calls made inside it.
 */
#include "timed_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "platform/media/gst_engine.h"
#include "player/playlist_file.h"
#include "tests/support/scripted_services.h"

namespace tarvina::testing {

namespace {

// Passes every call on to the real engine and keeps the longest one.
class TimedEngine final : public MediaEngine {
  public:
    TimedEngine(std::shared_ptr<MediaEngine> inner, std::shared_ptr<CallTimes> times)
        : inner_(std::move(inner)), times_(std::move(times)) {}

    // Whatever call returns is passed through, void included, so one helper serves commands and
    // getters. It can be const, as the getters need, because the record it changes lies behind a
    // shared pointer.
    template <typename F>
    auto timed(const char* name, F&& call) const {
        QElapsedTimer clock;
        clock.start();
        struct Record {  // also when the call fails
            const QElapsedTimer& clock;
            CallTimes& times;
            const char* name;
            // Runs once the call has returned or while an exception leaves it, so a call that
            // throws after 3 s still counts as 3000 ms.
            ~Record() {
                const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                if (ms > times.slowestMs) {
                    times.slowestMs = ms;
                    // Keeping the bare pointer is enough, since the names passed in are string
                    // literals.
                    times.slowestCall = name;
                }
            }
        } record{clock, *times_, name};
        return call();
    }

    void RenderFile(const QString& p) override {
        timed("RenderFile", [&] { inner_->RenderFile(p); });
    }
    void Run() override {
        timed("Run", [&] { inner_->Run(); });
    }
    void Pause() override {
        timed("Pause", [&] { inner_->Pause(); });
    }
    void Stop() override {
        timed("Stop", [&] { inner_->Stop(); });
    }
    double Duration() const override {
        return timed("Duration", [&] { return inner_->Duration(); });
    }
    double CurrentPosition() const override {
        return timed("CurrentPosition", [&] { return inner_->CurrentPosition(); });
    }
    void SetCurrentPosition(double s) override {
        timed("SetCurrentPosition", [&] { inner_->SetCurrentPosition(s); });
    }
    void SetRate(double r) override {
        timed("SetRate", [&] { inner_->SetRate(r); });
    }
    void SetVolume(int32_t v) override {
        timed("SetVolume", [&] { inner_->SetVolume(v); });
    }
    void SetBalance(int32_t b) override {
        timed("SetBalance", [&] { inner_->SetBalance(b); });
    }
    void SetWindowStyle(int32_t s) override {
        timed("SetWindowStyle", [&] { inner_->SetWindowStyle(s); });
    }
    int32_t WindowStyle() const override {
        return timed("WindowStyle", [&] { return inner_->WindowStyle(); });
    }
    void SetLeft(int32_t x) override {
        timed("SetLeft", [&] { inner_->SetLeft(x); });
    }
    void SetTop(int32_t y) override {
        timed("SetTop", [&] { inner_->SetTop(y); });
    }
    void SetWidth(int32_t w) override {
        timed("SetWidth", [&] { inner_->SetWidth(w); });
    }
    void SetHeight(int32_t h) override {
        timed("SetHeight", [&] { inner_->SetHeight(h); });
    }
    void SetOwner(QWidget* o) override {
        timed("SetOwner", [&] { inner_->SetOwner(o); });
    }
    void SetHideCursor(bool h) override {
        timed("SetHideCursor", [&] { inner_->SetHideCursor(h); });
    }

  private:
    std::shared_ptr<MediaEngine> inner_;
    // Shared with the fixture, so the record outlasts the engine that set it.
    std::shared_ptr<CallTimes> times_;
};

}  // namespace

struct TimedWindowTest::Services : testing::ScriptedDesktop {};

// Constructor and destructor are defined here, where Services is complete, because the unique_ptr
// member must be able to delete it.
TimedWindowTest::TimedWindowTest() = default;
TimedWindowTest::~TimedWindowTest() = default;

void TimedWindowTest::SetUpTestSuite() {
    // Silent, but in real time, as a sound card would take it.
    if (qEnvironmentVariableIsEmpty("TARVINA_AUDIO_SINK")) {
        qputenv("TARVINA_AUDIO_SINK", "fakesink sync=true");
    }
}

void TimedWindowTest::SetUp() {
    ASSERT_TRUE(programDir.isValid());
    ASSERT_TRUE(scratch.isValid());
}

// The window is destroyed here and not left to the member destructors: services_ is declared after
// it and would go first, while the window was still using it. There is no window if the test never
// called startWith.
void TimedWindowTest::TearDown() {
    if (window) window->Form_Unload();
    window.reset();
}

void TimedWindowTest::startWith(const QStringList& paths) {
    services_ = std::make_unique<Services>();
    auto times = times_;
    window = std::make_unique<frmdshow>(services_->services(
        [times] { return std::make_shared<TimedEngine>(makeGstEngine(), times); },
        programDir.path()));
    window->Form_Load();
    // List2 takes the full path and List1 the name shown for it; adding to both in step keeps one
    // index valid for either list.
    for (const QString& p : paths) {
        window->List2->addItem(p);
        window->List1->addItem(displayName(p));
    }
}

void TimedWindowTest::doubleClick(int index) {
    // The row is selected before the clock starts, so only the double-click handler is timed.
    setListIndex(window->List1, index);
    QElapsedTimer clock;
    clock.start();
    window->List1_DblClick();
    slowestHandlerMs = std::max(slowestHandlerMs, static_cast<double>(clock.nsecsElapsed()) / 1e6);
}

// The time limit is checked between rounds only, so a handler that blocks can stretch the wait
// beyond it.
bool TimedWindowTest::runUntil(const std::function<bool()>& done, double seconds) {
    QElapsedTimer total;
    total.start();
    QElapsedTimer clock;
    auto timed = [&](auto&& handler) {
        clock.start();
        handler();
        slowestHandlerMs =
            std::max(slowestHandlerMs, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    };
    while (static_cast<double>(total.elapsed()) < seconds * 1000) {
        if (done()) return true;
        QCoreApplication::processEvents();
        QThread::msleep(20);
        timed([&] { window->Timer1_Timer(); });
        if (window->Timer6->Enabled()) timed([&] { window->Timer6_Timer(); });
    }
    // Asked once more, so that a condition met by the last round's handlers still counts.
    return done();
}

// A missing mediaPosition and a MediaError both read as -1, which fails a test such as position()
// > 1.3 without the caller handling either case.
double TimedWindowTest::position() const {
    if (!window->mediaPosition) return -1;
    try {
        return window->mediaPosition->CurrentPosition();
    } catch (const MediaError&) {
        return -1;
    }
}

bool TimedWindowTest::playsOnTo(const QString& path) {
    // The file is compared as well, so the position of a previous track cannot count. A file that
    // loads but stays at 0 gives false after runUntil's default 12 s.
    return runUntil([&] { return window->currentFile == path && position() > 1.3; });
}

}  // namespace tarvina::testing
