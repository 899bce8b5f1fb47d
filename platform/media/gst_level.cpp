#include "platform/media/gst_level.h"

#include <gst/gst.h>

#include <algorithm>
#include <cmath>

namespace tarvina {

namespace {
// Often enough for a needle that takes 300 ms to swing; every message costs the audio thread.
constexpr guint64 kIntervalNs = 100 * GST_MSECOND;
}  // namespace

GstElement* makeLevelMeter(const char* name) {
    GstElement* level = gst_element_factory_make("level", name);
    if (!level) g_error("GStreamer element level is missing");
    g_object_set(level, "interval", kIntervalNs, "post-messages", TRUE, "peak-ttl",
                 static_cast<guint64>(0), nullptr);
    return level;
}

bool LevelReadings::take(GstMessage* message) {
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ELEMENT) return false;
    const GstStructure* s = gst_message_get_structure(message);
    if (!s || !gst_structure_has_name(s, "level")) return false;
    GstClockTime running = 0;
    GstClockTime duration = 0;
    if (!gst_structure_get_clock_time(s, "running-time", &running) ||
        !gst_structure_get_clock_time(s, "duration", &duration)) {
        return true;
    }
    // One value per channel, in dB of full scale; the louder channel is the one heard.
    const GValue* list = gst_structure_get_value(s, "rms");
    double db = -HUGE_VAL;
    if (list && G_VALUE_HOLDS_BOXED(list)) {  // a GValueArray
        const auto* values = static_cast<const GValueArray*>(g_value_get_boxed(list));
        for (guint i = 0; values && i < values->n_values; ++i) {
            db = std::max(db, g_value_get_double(&values->values[i]));
        }
    }
    Reading r;
    r.start = running;
    r.end = running + duration;
    r.rms = std::isfinite(db) ? std::pow(10.0, db / 20.0) : 0.0;
    const std::lock_guard lock(mutex_);
    ring_[next_] = r;
    next_ = (next_ + 1) % ring_.size();
    count_ = std::min(count_ + 1, ring_.size());
    return true;
}

double LevelReadings::at(uint64_t runningTime) const {
    const std::lock_guard lock(mutex_);
    // The latest reading that has begun to be heard, and is not long over (a gap in the sound,
    // as after a pause or at the end, is silence).
    for (size_t k = 1; k <= count_; ++k) {
        const Reading& r = ring_[(next_ + ring_.size() - k) % ring_.size()];
        if (r.start <= runningTime) return runningTime < r.end + kIntervalNs ? r.rms : 0.0;
    }
    return 0.0;
}

double LevelReadings::now(GstElement* pipeline) const {
    GstClock* clock = gst_element_get_clock(pipeline);
    if (!clock) return 0.0;
    const GstClockTime time = gst_clock_get_time(clock);
    gst_object_unref(clock);
    const GstClockTime base = gst_element_get_base_time(pipeline);
    return time > base ? at(time - base) : 0.0;
}

void LevelReadings::clear() {
    const std::lock_guard lock(mutex_);
    next_ = 0;
    count_ = 0;
}

}  // namespace tarvina
