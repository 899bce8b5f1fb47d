// Cost of turning and rebuilding the thumbwheel. A phase step must stay two stretched copies of
// one strip line (no colour arithmetic); the strip and the frame are rebuilt only on changes.
// Each figure is printed with its ratio to a plain QImage fill of the same size, measured in the
// same run, so the numbers can be compared across machines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/shape_colour/mdl_shpclr.h"
#include "controls/thumbwheel/bvl_wheel.h"
#include "platform/property_bag.h"

namespace tarvina {
namespace {

// Joins a measurement to its fill: 64 and 18 give "64x18", the same text RatioReporter::ReportRuns
// makes out of "Fill/64/18".
std::string sizeKey(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// A horizontal wheel without buttons and with a one-pixel bevel: the face is `face` pixels long.
struct BenchWheel {
    QWidget host;  // a child wheel, as on the deck (top-level masks are the platform's business)
    // Created as a child of the host, which deletes it, so this pointer needs no delete and is
    // valid as long as the holder lives.
    bvlWHEEL* wheel = new bvlWHEEL("bench", &host);
};

std::unique_ptr<BenchWheel> wheelWithFace(int face, int thickness) {
    auto holder = std::make_unique<BenchWheel>();
    bvlWHEEL* w = holder->wheel;
    PropertyBag bag;
    bag.WriteProperty("buttonshape", -1);
    bag.WriteProperty("frameshape", 0);
    bag.WriteProperty("bevelautoadjust", 0);
    bag.WriteProperty("bevelheight", 1);
    bag.WriteProperty("bicolourusage", 3);  // two parts to copy
    bag.WriteProperty("wheelelapsed", 255);
    bag.WriteProperty("wheelremain", 12028040);
    w->ReadProperties(bag);
    holder->host.resize(face + 10, thickness + 10);
    // One pixel of bevel on each side comes on top of the face: a face of 1000 needs a wheel 1002
    // long.
    w->resize(face + 2, thickness + 2);
    holder->host.show();  // runs the layout
    return holder;
}

// The baseline: a plain fill of an image of the given width and height, timed in the same run.
void Fill(benchmark::State& state) {
    QImage image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 QImage::Format_RGB32);
    uint v = 0;
    for (auto _ : state) {
        image.fill(v++);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void PaintWheel(benchmark::State& state) {
    const int face = static_cast<int>(state.range(0));
    const int thickness = static_cast<int>(state.range(1));
    const auto holder = wheelWithFace(face, thickness);
    bvlWHEEL* w = holder->wheel;
    // RatioReporter::Finalize cuts "base:" off the label and looks up the rest, here the size of
    // the whole face.
    state.SetLabel("base:" + sizeKey(face, thickness));
    for (auto _ : state) {
        w->PaintWheel();
        benchmark::DoNotOptimize(w->surface().image().constBits());
    }
}

void BuildWheelStrip(benchmark::State& state) {
    const int face = static_cast<int>(state.range(0));
    const auto holder = wheelWithFace(face, static_cast<int>(state.range(1)));
    bvlWHEEL* w = holder->wheel;
    // The strip is compared with a fill 27 high whatever the thickness: both 1000/18 and 1000/198
    // would use "1000x27".
    state.SetLabel("base:" + sizeKey(face, 27));
    for (auto _ : state) {
        w->BuildWheelStrip();
        benchmark::DoNotOptimize(w->picWHEEL()->surface().image().constBits());
    }
}

void SetShapeRegion(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const auto shape = static_cast<int32_t>(state.range(2));
    Surface box(w, h);
    state.SetLabel("base:" + sizeKey(w, h));
    for (auto _ : state) {
        // Declared inside the loop so that each call starts with a bevel of 0.
        int16_t bevel = 0;
        // The qualified name picks the function declared directly in tarvina, not this benchmark
        // of the same name.
        auto ring = tarvina::SetShapeRegion(box, bevel, 0xC0C0C0, shape, 2, false, true);
        benchmark::DoNotOptimize(ring);
    }
}

// Every size named in a "base:" label below needs its own entry here; without one the figure is
// printed with a ratio of 0.0.
BENCHMARK(Fill)
    ->Args({64, 18})
    ->Args({1000, 198})
    ->Args({64, 27})
    ->Args({1000, 27})
    ->Args({75, 18})
    ->Args({1000, 200});
BENCHMARK(PaintWheel)->Args({64, 18})->Args({1000, 198});
BENCHMARK(BuildWheelStrip)->Args({64, 18})->Args({1000, 198});
// Each size is run with shapes 0 to 3, eight runs in all.
BENCHMARK(SetShapeRegion)
    ->ArgsProduct({{75}, {18}, {0, 1, 2, 3}})
    ->ArgsProduct({{1000}, {200}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

// Collects the figures to print each against its fill baseline at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Only single measurements are kept: aggregates such as the mean of repetitions, and
            // runs that failed, would distort the table.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            // The time comes in the run's own unit and is stored in nanoseconds: 5 us becomes 5 *
            // 1e9 / 1e6 = 5000 ns.
            const double ns = r.GetAdjustedRealTime() *
                              benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                              benchmark::GetTimeUnitMultiplier(r.time_unit);
            const std::string name = r.benchmark_name();
            if (name.rfind("Fill/", 0) == 0) {
                const std::string args = name.substr(5);
                const auto slash = args.find('/');
                // "64/18" is stored as "64x18"; a repeated run of the same size replaces the
                // earlier value.
                baselines_[args.substr(0, slash) + "x" + args.substr(slash + 1)] = ns;
            } else {
                measured_.push_back({name, r.report_label, ns});
            }
        }
    }
    // Ratios are worked out only here, after the last run, so the order in which fills and figures
    // ran does not matter.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-32s %14s %14s %10s\n", "figure", "time", "fill of size", "ratio");
        for (const Entry& e : measured_) {
            const std::string key = e.label.rfind("base:", 0) == 0 ? e.label.substr(5) : "";
            const auto it = baselines_.find(key);
            // A fill that did not run, for example because a filter left it out, counts as 0, and
            // the ratio below is then not divided.
            const double base = it == baselines_.end() ? 0.0 : it->second;
            std::printf("%-32s %11.2f us %11.2f us %10.1f  (fill %s)\n", e.name.c_str(),
                        e.ns / 1000.0, base / 1000.0, base > 0 ? e.ns / base : 0.0, key.c_str());
        }
        // The name must match the registered benchmark and its arguments exactly, or no target
        // line appears. Targets are in nanoseconds: 20000 is 20 us, 5e6 is 5000 us.
        report("PaintWheel/64/18", 20000.0, "a phase step at 64 pixels");
        report("BuildWheelStrip/1000/198", 5e6, "BuildWheelStrip at 1000 pixels");
    }

  private:
    struct Entry {
        std::string name;
        std::string label;
        double ns;
    };
    // Prints the verdict only; a missed target does not change the exit code.
    void report(const std::string& name, double targetNs, const char* what) const {
        for (const Entry& e : measured_) {
            if (e.name != name) continue;
            std::printf("target: %s under %.0f us: %.2f us, %s\n", what, targetNs / 1000.0,
                        e.ns / 1000.0, e.ns < targetNs ? "met" : "NOT met");
        }
    }
    std::map<std::string, double> baselines_;
    std::vector<Entry> measured_;
};

}  // namespace
}  // namespace tarvina

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform when constructed. A value already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Takes the benchmark library's own flags out of the arguments, after QApplication has taken
    // Qt's.
    benchmark::Initialize(&argc, argv);
    tarvina::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
