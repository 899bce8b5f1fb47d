#include "tests/platform/media/media_fixture.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <numbers>

#include "platform/media/gst_engine_testing.h"

namespace tarvina::test {

namespace {

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

QString mediaDir() {
    static const QString dir = [] {
        const QString out = TARVINA_MEDIA_DIR;
        // Made by the run's fixture; a program started on its own makes them first.
        if (QFile::exists(QDir(out).filePath("ready"))) return out;
        QProcess make;
        make.start("/bin/sh", {TARVINA_MAKE_MEDIA, out});
        if (!make.waitForFinished(60000) || make.exitCode() != 0) {
            ADD_FAILURE() << "make_media.sh failed: " << make.readAllStandardError().toStdString();
        }
        return out;
    }();
    return dir;
}

}  // namespace

QString media(const char* name) { return QDir(mediaDir()).filePath(name); }

std::string testName(const char* file) {
    std::string name = *file ? file : "no_path";
    for (char& c : name) {
        if (c == '.') c = '_';
    }
    return name;
}

QString scratchDir() {
    static int n = 0;
    const QString dir = workDir().filePath(QString("scratch%1").arg(++n));
    QDir().mkpath(dir);
    return dir;
}

struct SinkTap::State {
    mutable std::mutex mutex;
    GstSegment segment;
    Record record;
};

namespace {

double toSeconds(guint64 t) { return static_cast<double>(t) / GST_SECOND; }

// The probe holds its own reference to the state: removing a probe does not wait for a call
// still running on a streaming thread, and GStreamer drops the reference only after that call.
void dropState(gpointer user) { delete static_cast<std::shared_ptr<SinkTap::State>*>(user); }

GstPadProbeReturn record(SinkTap::State* state, GstPadProbeInfo* info);

GstPadProbeReturn listen(GstPad*, GstPadProbeInfo* info, gpointer user) {
    return record(static_cast<std::shared_ptr<SinkTap::State>*>(user)->get(), info);
}

GstPadProbeReturn record(SinkTap::State* state, GstPadProbeInfo* info) {
    std::lock_guard lock(state->mutex);
    if (info->type & GST_PAD_PROBE_TYPE_EVENT_BOTH) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
            const GstSegment* segment = nullptr;
            gst_event_parse_segment(event, &segment);
            gst_segment_copy_into(segment, &state->segment);
        } else if (GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_STOP) {
            state->record.left.clear();
            state->record.right.clear();
            state->record.stamps.clear();
        } else if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
            GstCaps* caps = nullptr;
            gst_event_parse_caps(event, &caps);
            gst_structure_get_int(gst_caps_get_structure(caps, 0), "rate", &state->record.rate);
        }
        return GST_PAD_PROBE_OK;
    }
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    // A sink syncs on the decoding stamp when the buffer has one, else on the presentation one.
    GstClockTime sync = GST_BUFFER_DTS_OR_PTS(buffer);
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    if (GST_CLOCK_TIME_IS_VALID(sync) && GST_CLOCK_TIME_IS_VALID(pts) &&
        state->segment.format == GST_FORMAT_TIME) {
        const guint64 running = gst_segment_to_running_time(&state->segment, GST_FORMAT_TIME, sync);
        const guint64 stream = gst_segment_to_stream_time(&state->segment, GST_FORMAT_TIME, pts);
        if (GST_CLOCK_TIME_IS_VALID(running) && GST_CLOCK_TIME_IS_VALID(stream)) {
            state->record.stamps.push_back({toSeconds(running), toSeconds(stream)});
        }
    }
    if (state->record.rate > 0) {
        GstMapInfo map;
        if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            const auto* s = reinterpret_cast<const float*>(map.data);
            for (size_t i = 0; i + 1 < map.size / sizeof(float); i += 2) {
                state->record.left.push_back(s[i]);
                state->record.right.push_back(s[i + 1]);
            }
            gst_buffer_unmap(buffer, &map);
        }
    }
    return GST_PAD_PROBE_OK;
}

}  // namespace

SinkTap::SinkTap(MediaEngine& engine, const char* element) : state_(std::make_shared<State>()) {
    gst_segment_init(&state_->segment, GST_FORMAT_UNDEFINED);
    GstElement* pipeline = gstEnginePipeline(engine);
    if (!pipeline) {
        ADD_FAILURE() << "no pipeline";
        return;
    }
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), element);
    if (!sink) {
        ADD_FAILURE() << "no element " << element;
        return;
    }
    pad_ = gst_element_get_static_pad(sink, "sink");
    gst_object_unref(sink);
    // The current segment and caps first, as the pad already has them.
    for (GstEventType type : {GST_EVENT_CAPS, GST_EVENT_SEGMENT}) {
        if (GstEvent* event = gst_pad_get_sticky_event(pad_, type, 0)) {
            GstPadProbeInfo info{};
            info.type = GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM;
            info.data = event;
            record(state_.get(), &info);
            gst_event_unref(event);
        }
    }
    probe_ = gst_pad_add_probe(pad_,
                               static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER |
                                                            GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                                            GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                               listen, new std::shared_ptr<State>(state_), dropState);
}

SinkTap::~SinkTap() {
    if (pad_) {
        gst_pad_remove_probe(pad_, probe_);
        gst_object_unref(pad_);
    }
}

SinkTap::Record SinkTap::snapshot() const {
    std::lock_guard lock(state_->mutex);
    return state_->record;
}

size_t SinkTap::frames() const {
    std::lock_guard lock(state_->mutex);
    return state_->record.rate > 0 ? state_->record.left.size() : state_->record.stamps.size();
}

void SinkTap::clear() {
    std::lock_guard lock(state_->mutex);
    state_->record.left.clear();
    state_->record.right.clear();
    state_->record.stamps.clear();
}

bool waitUntil(const std::function<bool()>& condition, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs) return false;
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return true;
}

void settle(MediaEngine& engine) {
    gst_element_get_state(gstEnginePipeline(engine), nullptr, nullptr, 5 * GST_SECOND);
    QCoreApplication::processEvents();
}

bool playUntil(MediaEngine& engine, double position) {
    engine.Run();
    return waitUntil([&] {
        const double p = engine.CurrentPosition();
        return p >= position || p == engine.Duration();
    });
}

double rms(const std::vector<float>& samples, size_t from) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = from; i < samples.size(); ++i, ++n) sum += double(samples[i]) * samples[i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

double frequency(const std::vector<float>& samples, int rate, size_t from) {
    size_t first = 0;
    size_t last = 0;
    int crossings = 0;
    for (size_t i = from + 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return (crossings - 1) * double(rate) / double(last - first);
}

double toneLevel(const std::vector<float>& samples, int rate, double hz, size_t from) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    double re = 0.0;
    double im = 0.0;
    size_t n = 0;
    for (size_t i = from; i < samples.size(); ++i, ++n) {
        // Hann window, so that the strong fundamental does not leak into the measured band.
        const double k = double(i - from);
        const double len = double(samples.size() - from);
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * k / len);
        re += samples[i] * hann * std::cos(w * k);
        im -= samples[i] * hann * std::sin(w * k);
    }
    return n ? 4.0 * std::hypot(re, im) / double(n) : 0.0;  // Hann gain 0.5 and both sides
}

}  // namespace tarvina::test
