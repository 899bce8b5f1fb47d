// How fast the deck rewinds on the real engine: the window's rewind key and its 50 ms stepping,
// 0.2 s back a tick while the file plays on, which gives 3 s back a second. Prints the rate
// measured, its ratio to those 3 s/s, and where a tick's time goes (ticks a second, time spent
// in the engine's position calls), beside the same steps on a bare timer in the same run.
//
//   rewind_bench FILE [SECONDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/media/gst_engine.h"
#include "player/frmdshow.h"
#include "player/playlist_file.h"
#include "tests/support/scripted_services.h"

using namespace tarvina;

namespace {

// Times the position calls of the engine it passes everything on to.
class TimedEngine final : public MediaEngine {
  public:
    explicit TimedEngine(std::shared_ptr<MediaEngine> inner) : inner_(std::move(inner)) {}
    mutable qint64 positionNs = 0;
    int seeks = 0;

    void RenderFile(const QString& path) override { inner_->RenderFile(path); }
    void Run() override { inner_->Run(); }
    void Pause() override { inner_->Pause(); }
    void Stop() override { inner_->Stop(); }
    double Duration() const override { return inner_->Duration(); }
    double CurrentPosition() const override {
        QElapsedTimer t;
        t.start();
        const double p = inner_->CurrentPosition();
        positionNs += t.nsecsElapsed();
        return p;
    }
    void SetCurrentPosition(double seconds) override {
        QElapsedTimer t;
        t.start();
        inner_->SetCurrentPosition(seconds);
        positionNs += t.nsecsElapsed();
        ++seeks;
    }
    void SetRate(double rate) override { inner_->SetRate(rate); }
    void SetVolume(int32_t volume) override { inner_->SetVolume(volume); }
    void SetBalance(int32_t balance) override { inner_->SetBalance(balance); }
    void SetWindowStyle(int32_t style) override { inner_->SetWindowStyle(style); }
    int32_t WindowStyle() const override { return inner_->WindowStyle(); }
    void SetLeft(int32_t x) override { inner_->SetLeft(x); }
    void SetTop(int32_t y) override { inner_->SetTop(y); }
    void SetWidth(int32_t w) override { inner_->SetWidth(w); }
    void SetHeight(int32_t h) override { inner_->SetHeight(h); }
    void SetOwner(QWidget* owner) override { inner_->SetOwner(owner); }
    void SetHideCursor(bool hide) override { inner_->SetHideCursor(hide); }

  private:
    std::shared_ptr<MediaEngine> inner_;
};

struct Run {
    double back = 0;
    double seconds = 0;
    int seeks = 0;
    double positionMs = 0;
};

void runFor(double seconds) {
    QElapsedTimer wall;
    wall.start();
    while (static_cast<double>(wall.elapsed()) < seconds * 1000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

// Runs the event loop for a while after `start` and records how far the engine went back.
template <typename Start>
Run measure(TimedEngine& engine, double seconds, Start start) {
    Run r;
    const double from = engine.CurrentPosition();
    engine.seeks = 0;
    engine.positionNs = 0;
    QElapsedTimer wall;
    wall.start();
    start();
    runFor(seconds);
    r.seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    r.back = from - engine.CurrentPosition();
    r.seeks = engine.seeks;
    r.positionMs = static_cast<double>(engine.positionNs) / 1e6;
    return r;
}

void print(const char* what, const Run& r) {
    const double rate = r.back / r.seconds;
    std::printf("%s: %.2f s back in %.2f s: %.2f s/s, ratio %.3f to the steps' 3 s/s\n", what,
                r.back, r.seconds, rate, rate / 3.0);
    std::printf("%s: %.1f steps a second (20 due), %.2f ms a step in the engine's position calls\n",
                what, r.seeks / r.seconds, r.positionMs / std::max(r.seeks, 1));
}

// The deck: load the file, play it from well inside, press the rewind key, stop after a while.
Run deckRewind(const QString& file, double seconds) {
    QTemporaryDir programDir;
    const QString list = programDir.path() + "/" + kPlaylistWriteName;
    if (!writePlaylistFile(list, QStringList{file}).isEmpty()) std::exit(1);
    testing::ScriptedDesktop desktop;
    std::shared_ptr<TimedEngine> engine;
    PlayerServices services = desktop.services(
        [&] {
            engine = std::make_shared<TimedEngine>(makeGstEngine());
            return engine;
        },
        programDir.path());
    frmdshow window(std::move(services));
    window.Form_Load();
    setListIndex(window.List1, 0);
    window.List1_DblClick();
    if (!engine) std::exit(1);
    engine->SetCurrentPosition(std::min(engine->Duration() - 1.0, seconds * 3.5 + 1.0));
    runFor(0.5);
    const Run r = measure(*engine, seconds, [&] { window.pressKey(DeckKey::Rewind); });
    window.pressKey(DeckKey::Stop);
    return r;
}

// The same steps on a bare 50 ms timer and a bare engine.
Run bareRewind(const QString& file, double seconds) {
    auto engine = std::make_shared<TimedEngine>(makeGstEngine());
    engine->RenderFile(file);
    engine->SetCurrentPosition(std::min(engine->Duration() - 1.0, seconds * 3.5 + 1.0));
    engine->Run();
    runFor(0.5);
    QTimer steps;
    steps.setTimerType(Qt::CoarseTimer);
    QObject::connect(&steps, &QTimer::timeout, [&] {
        const double p = engine->CurrentPosition();
        if (p > 0.2) engine->SetCurrentPosition(engine->CurrentPosition() - 0.2);
    });
    return measure(*engine, seconds, [&] { steps.start(50); });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: rewind_bench FILE [SECONDS]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const double seconds = argc > 2 ? std::atof(argv[2]) : 3.0;
    try {
        print("bare steps", bareRewind(file, seconds));
        print("deck rewind", deckRewind(file, seconds));
    } catch (const MediaError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
