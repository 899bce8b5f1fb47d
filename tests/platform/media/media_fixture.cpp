/*
 * Finds or generates the media the tests play, listens at a sink of a running engine, and measures
 * the samples that passed. A SinkTap's pad probe fills a record on GStreamer's streaming threads,
 * while the test thread copies or clears it under the same mutex. The waiting helpers poll on the
 * test thread and run Qt events between polls. The measuring functions work on plain sample
 * vectors and touch no pipeline, so a test typically taps, seeks, settles, clears, plays, takes a
 * snapshot and then measures.
 */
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
#include "platform/media/gst_support.h"

namespace tarvina::test {

namespace {

// Created at the first call and removed with its contents when the program exits, so scratch paths
// must not outlive the process.
QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

// Made by the run's fixture; a program started on its own makes them first.
QString madeBy(const char* script, const QString& out) {
    // A file named "ready" in the directory marks it as made, and the script is then not run. A
    // failed script, or one longer than 60 seconds, is reported as a test failure, yet the path is
    // still returned and callers go on with whatever files exist.
    if (QFile::exists(QDir(out).filePath("ready"))) return out;
    QProcess make;
    make.start("/bin/sh", {script, out});
    if (!make.waitForFinished(60000) || make.exitCode() != 0) {
        ADD_FAILURE() << script << " failed: " << make.readAllStandardError().toStdString();
    }
    return out;
}

QString mediaDir() {
    // The static makes the check, and the script if needed, happen at most once per process.
    static const QString dir = madeBy(TARVINA_MAKE_MEDIA, TARVINA_MEDIA_DIR);
    return dir;
}

QString libraryDir() {
    static const QString dir = madeBy(TARVINA_MAKE_LIBRARY, TARVINA_LIBRARY_DIR);
    return dir;
}

}  // namespace

QString media(const char* name) { return QDir(mediaDir()).filePath(name); }

QString libraryMedia(const char* name) { return QDir(libraryDir()).filePath(name); }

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

// Shared by the tap and its probe, so it lives until both have let go. The mutex guards the
// segment as well as the record.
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

// Handles both live probe calls and the sticky events the constructor replays. A flush drops the
// samples and stamps from before a seek but keeps the rate. Caps without a "rate" field, as for
// video, leave the rate untouched.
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
    // Stamps need a time segment, and a position outside it converts to no valid time and is
    // skipped. With a segment starting at 0.5 s, stream time 0.5 s, base 0 and normal rate, a
    // buffer at 0.6 s gives running time 0.1 s and stream time 0.6 s.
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
            // Reads the data as interleaved stereo floats: 16 bytes hold four floats, hence two
            // frames. An unpaired last float is dropped.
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
    // Until a segment event arrives the format is undefined, which keeps record() from storing
    // stamps.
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
    // The probe owns a heap copy of the shared pointer, which dropState deletes.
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

// Sound is counted in samples per channel; without a rate, as for pictures, the stamped buffers
// are counted instead.
size_t SinkTap::frames() const {
    std::lock_guard lock(state_->mutex);
    return state_->record.rate > 0 ? state_->record.left.size() : state_->record.stamps.size();
}

// Rate and segment stay, since the stream does not repeat those events just because the record was
// emptied.
void SinkTap::clear() {
    std::lock_guard lock(state_->mutex);
    state_->record.left.clear();
    state_->record.right.clear();
    state_->record.stamps.clear();
}

// The condition is tested before the time limit, so it runs at least once. Events are processed
// here because the test thread is the one that would otherwise deliver them.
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

// Blocks until a pending state change, such as the preroll after a seek, completes or 5 seconds
// pass. The outcome is not reported.
void settle(MediaEngine& engine) {
    gst_element_get_state(gstEnginePipeline(engine), nullptr, nullptr, 5 * GST_SECOND);
    QCoreApplication::processEvents();
}

// Reaching the end also counts as success, so a position past the end does not run into the time
// limit. True therefore does not prove the position was reached.
bool playUntil(MediaEngine& engine, double position) {
    engine.Run();
    return waitUntil([&] {
        const double p = engine.CurrentPosition();
        return p >= position || p == engine.Duration();
    });
}

void expectToneFromHalfASecond(MediaEngine& engine, SinkTap::Record* heard) {
    SinkTap tap(engine, "tap");
    engine.SetCurrentPosition(0.5);
    settle(engine);
    // Drops what passed while the seek settled, so that the count below starts with playback.
    tap.clear();
    engine.Run();
    // 8820 frames are 0.2 s at 44.1 kHz. A failed ASSERT leaves just this function: the caller
    // continues, with heard unfilled.
    ASSERT_TRUE(waitUntil([&] { return tap.frames() >= 8820; }));
    engine.Pause();
    const auto record = tap.snapshot();
    ASSERT_GT(record.rate, 0);
    // A fiftieth of a second, 882 frames at 44.1 kHz, is left out of both measurements.
    const size_t settled = static_cast<size_t>(record.rate) / 50;
    EXPECT_NEAR(frequency(record.left, record.rate, settled), 440.0, 5.0);
    EXPECT_GT(rms(record.left, settled), 0.1);
    if (heard) *heard = record;
}

namespace {

struct Span {
    std::mutex mutex;
    GstClockTime first = GST_CLOCK_TIME_NONE;
    GstClockTime end = 0;
};

// Keeps the earliest start and latest end, so buffer order does not matter. Buffers at 0.02 s and
// 0.04 s lasting 0.02 s each span 0.04 s. A buffer without a duration counts as zero long, one
// without a stamp is ignored.
GstPadProbeReturn spanOf(GstPad*, GstPadProbeInfo* info, gpointer user) {
    auto* span = static_cast<Span*>(user);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    if (!GST_CLOCK_TIME_IS_VALID(pts)) return GST_PAD_PROBE_OK;
    const GstClockTime length =
        GST_BUFFER_DURATION_IS_VALID(buffer) ? GST_BUFFER_DURATION(buffer) : 0;
    std::lock_guard lock(span->mutex);
    if (!GST_CLOCK_TIME_IS_VALID(span->first) || pts < span->first) span->first = pts;
    span->end = std::max(span->end, pts + length);
    return GST_PAD_PROBE_OK;
}

}  // namespace

double decodedSeconds(const QString& path) {
    ensureGstInit();
    gchar* uri = gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr);
    // With sync=false the sink does not wait for the clock, so decoding runs as fast as it can.
    const std::string description =
        std::string("uridecodebin uri=") + uri + " ! audio/x-raw ! fakesink name=sink sync=false";
    g_free(uri);
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    if (!pipeline) return 0.0;
    Span span;
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, spanOf, &span, nullptr);
    gst_object_unref(pad);
    gst_object_unref(sink);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* m = gst_bus_timed_pop_filtered(
        bus, 20 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ended = m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
    if (m) gst_message_unref(m);
    gst_object_unref(bus);
    // Stopping the pipeline ends its streaming threads, so span can then be read without the lock
    // and go out of scope. An error, a timeout or no stamped buffer gives 0.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    if (!ended || !GST_CLOCK_TIME_IS_VALID(span.first)) return 0.0;
    return static_cast<double>(span.end - span.first) / GST_SECOND;
}

double rms(const std::vector<float>& samples, size_t from) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = from; i < samples.size(); ++i, ++n) sum += double(samples[i]) * samples[i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

// Counts upward zero crossings; n of them enclose n - 1 periods. Five crossings over 401 samples
// at 44100 Hz give 4 * 44100 / 401, about 439.9 Hz. Fewer than two give 0.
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

// Correlates the samples with a cosine and a sine at hz; combining both makes the result
// independent of phase. The result is a peak amplitude: a steady sine of amplitude 0.5 gives about
// 0.5, where rms() gives about 0.354.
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
