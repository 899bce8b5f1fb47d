/*
 * A GStreamer element that turns a segment's playback rate into a changed sample rate label. The
 * segment event sets the factor; from then on pushCaps relabels the format with it, and mapTime
 * and mapDuration squeeze the times of segments, gaps and buffers by the same factor, so that all
 * three agree downstream. Caps queries are answered from what the next element accepts, with its
 * rate limits lifted. The state lives in the element and is set by events on the sink pad, so caps
 * and segment must have arrived before the buffers they describe.
 */
#include "platform/media/gst_tape_speed.h"

#include <gst/audio/audio.h>
#include <gst/gst.h>

#include <cmath>

// Timestamps: a buffer at stream timestamp ts of a segment (start, rate r) runs at
// (ts - start) / r + base. The output segment has rate 1 and the same start and base, so the
// buffer goes out at start + (ts - start) / r; its stream time is kept by an applied rate
// multiplied by r. The samples are untouched: only the caps' rate changes, to rate x r.

struct TarvinaTapeSpeed {
    // Must stay the first member: GObject and the cast in self() rely on the instance starting
    // with its parent.
    GstElement parent;
    GstPad* sinkpad;
    GstPad* srcpad;
    GstAudioInfo info;  // as received
    // Lets a segment that arrives before any caps pass without pushCaps, which would otherwise
    // build caps from an empty format.
    gboolean haveInfo;
    GstSegment segment;  // as received
    double factor;       // rate applied here (1 for non-time or reverse segments)
    int sentRate;        // rate of the last caps pushed, 0 before any
};

struct TarvinaTapeSpeedClass {
    GstElementClass parent_class;
};

G_DEFINE_TYPE(TarvinaTapeSpeed, tarvina_tape_speed, GST_TYPE_ELEMENT)

namespace {

GstStaticPadTemplate sinkTemplate =
    GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS,
                            GST_STATIC_CAPS("audio/x-raw, layout=(string)interleaved"));
GstStaticPadTemplate srcTemplate = GST_STATIC_PAD_TEMPLATE(
    "src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS("audio/x-raw, layout=(string)interleaved"));

TarvinaTapeSpeed* self(GstObject* parent) { return reinterpret_cast<TarvinaTapeSpeed*>(parent); }

// Scales the distance from the segment's start, not the timestamp itself. With start 10 s and
// factor 2, 14 s becomes 12 s. Invalid times come back unchanged, so an open stop stays open.
GstClockTime mapTime(const TarvinaTapeSpeed* t, GstClockTime ts) {
    if (!GST_CLOCK_TIME_IS_VALID(ts) || t->factor == 1.0) return ts;
    const GstClockTime start = t->segment.start;
    // Times are unsigned, so a stamp before the start needs its own branch or the subtraction
    // would wrap: with start 10 s and factor 2, 8 s becomes 9 s.
    if (ts < start)
        return start - static_cast<GstClockTime>(static_cast<double>(start - ts) / t->factor);
    return start + static_cast<GstClockTime>(static_cast<double>(ts - start) / t->factor);
}

GstClockTime mapDuration(const TarvinaTapeSpeed* t, GstClockTime d) {
    if (!GST_CLOCK_TIME_IS_VALID(d) || t->factor == 1.0) return d;
    return static_cast<GstClockTime>(static_cast<double>(d) / t->factor);
}

// Caps with the rate left open: what the elements after us accept, at any input rate.
GstCaps* anyRate(GstCaps* caps) {
    // Takes over the caller's reference and may return a different object, so only the result may
    // be used afterwards. ANY caps hold no structures and pass through the loop as they are.
    caps = gst_caps_make_writable(caps);
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        gst_structure_set(gst_caps_get_structure(caps, i), "rate", GST_TYPE_INT_RANGE, 1, G_MAXINT,
                          nullptr);
    }
    return caps;
}

// What the sink pad can take: the template narrowed by the downstream element's formats and
// channels, but not by its rates, since the rate sent on is not the one received. The caller owns
// the result.
GstCaps* acceptedCaps(TarvinaTapeSpeed* t, GstCaps* filter) {
    GstCaps* templ = gst_pad_get_pad_template_caps(t->sinkpad);
    GstCaps* peer = gst_pad_peer_query_caps(t->srcpad, nullptr);
    GstCaps* result = gst_caps_intersect(templ, peer = anyRate(peer));
    gst_caps_unref(peer);
    gst_caps_unref(templ);
    if (filter) {
        // FIRST keeps the filter's order, so the asking element's preferences decide which format
        // comes first.
        GstCaps* f = gst_caps_intersect_full(filter, result, GST_CAPS_INTERSECT_FIRST);
        gst_caps_unref(result);
        result = f;
    }
    return result;
}

// Sends the received format on with its rate multiplied by the factor: 44100 at 1.5 goes out as
// 66150. Called for new caps and for each new segment, as either can change the product.
gboolean pushCaps(TarvinaTapeSpeed* t) {
    const int rate =
        std::max(1, static_cast<int>(std::lround(GST_AUDIO_INFO_RATE(&t->info) * t->factor)));
    // A seek that keeps the rate needs no new caps, which spares the elements downstream a
    // renegotiation.
    if (rate == t->sentRate) return TRUE;
    GstAudioInfo out = t->info;
    GST_AUDIO_INFO_RATE(&out) = rate;
    GstCaps* caps = gst_audio_info_to_caps(&out);
    const gboolean ok = gst_pad_push_event(t->srcpad, gst_event_new_caps(caps));
    gst_caps_unref(caps);
    // Recorded only on success, so a refused rate is tried again at the next call.
    if (ok) t->sentRate = rate;
    return ok;
}

gboolean sinkEvent(GstPad* pad, GstObject* parent, GstEvent* event) {
    TarvinaTapeSpeed* t = self(parent);
    switch (GST_EVENT_TYPE(event)) {
        case GST_EVENT_CAPS: {
            GstCaps* caps = nullptr;
            gst_event_parse_caps(event, &caps);
            GstAudioInfo info;
            if (!gst_audio_info_from_caps(&info, caps)) {
                gst_event_unref(event);
                return FALSE;
            }
            t->info = info;
            t->haveInfo = TRUE;
            // Forces a push even at an equal rate, because the sample format or channel count may
            // have changed.
            t->sentRate = 0;
            gst_event_unref(event);
            return pushCaps(t);
        }
        case GST_EVENT_SEGMENT: {
            const GstSegment* in = nullptr;
            gst_event_parse_segment(event, &in);
            gst_segment_copy_into(in, &t->segment);
            // Set before any mapping below, since mapTime and mapDuration read both the factor and
            // the segment just stored.
            t->factor = (in->format == GST_FORMAT_TIME && in->rate > 0) ? in->rate : 1.0;
            // Nothing to rescale, so the event goes on as received. The caps may still need to
            // return to the plain rate after a faster or slower segment.
            if (t->factor == 1.0) {
                if (t->haveInfo && !pushCaps(t)) {
                    gst_event_unref(event);
                    return FALSE;
                }
                return gst_pad_push_event(t->srcpad, event);
            }
            GstSegment out;
            gst_segment_copy_into(in, &out);
            out.rate = 1.0;
            // Received at rate 2 with applied rate 1, the segment leaves with rate 1 and applied
            // rate 2, which tells downstream that the speed is already in the data.
            out.applied_rate = in->applied_rate * t->factor;
            out.stop = mapTime(t, in->stop);
            out.position = mapTime(t, in->position);
            out.duration = mapDuration(t, in->duration);
            // The new event carries the old sequence number, by which GStreamer ties a segment to
            // the seek that caused it. It must be read, like everything behind "in", before the
            // unref.
            const guint32 seqnum = gst_event_get_seqnum(event);
            gst_event_unref(event);
            // Caps go out ahead of the segment, the order GStreamer expects of sticky events.
            if (t->haveInfo && !pushCaps(t)) return FALSE;
            GstEvent* e = gst_event_new_segment(&out);
            gst_event_set_seqnum(e, seqnum);
            return gst_pad_push_event(t->srcpad, e);
        }
        case GST_EVENT_GAP: {
            GstClockTime ts = 0;
            GstClockTime dur = 0;
            gst_event_parse_gap(event, &ts, &dur);
            GstEvent* e = gst_event_new_gap(mapTime(t, ts), mapDuration(t, dur));
            gst_event_set_seqnum(e, gst_event_get_seqnum(event));
            gst_event_unref(event);
            return gst_pad_push_event(t->srcpad, e);
        }
        // A flush discards the segment, so the factor falls back to 1 until the next one. sentRate
        // stays, as the caps sent downstream outlive a flush.
        case GST_EVENT_FLUSH_STOP:
            gst_segment_init(&t->segment, GST_FORMAT_UNDEFINED);
            t->factor = 1.0;
            return gst_pad_event_default(pad, parent, event);
        default:
            return gst_pad_event_default(pad, parent, event);
    }
}

gboolean sinkQuery(GstPad* pad, GstObject* parent, GstQuery* query) {
    TarvinaTapeSpeed* t = self(parent);
    switch (GST_QUERY_TYPE(query)) {
        case GST_QUERY_CAPS: {
            GstCaps* filter = nullptr;
            gst_query_parse_caps(query, &filter);
            GstCaps* caps = acceptedCaps(t, filter);
            gst_query_set_caps_result(query, caps);
            gst_caps_unref(caps);
            return TRUE;
        }
        case GST_QUERY_ACCEPT_CAPS: {
            GstCaps* caps = nullptr;
            gst_query_parse_accept_caps(query, &caps);
            GstCaps* accepted = acceptedCaps(t, nullptr);
            // Tested against the same caps the query above reports, so both answers agree: any
            // rate passes if the format and channels suit the elements downstream.
            gst_query_set_accept_caps_result(query, gst_caps_is_subset(caps, accepted));
            gst_caps_unref(accepted);
            return TRUE;
        }
        default:
            return gst_pad_query_default(pad, parent, query);
    }
}

GstFlowReturn chain(GstPad*, GstObject* parent, GstBuffer* buffer) {
    TarvinaTapeSpeed* t = self(parent);
    if (t->factor != 1.0) {
        // The stamps may be changed only on a buffer nobody else holds. This can return a new
        // buffer, so the old pointer is replaced.
        buffer = gst_buffer_make_writable(buffer);
        // Both stamps: a sink syncs on the decoding stamp when there is one (PCM in AVI has it).
        GST_BUFFER_PTS(buffer) = mapTime(t, GST_BUFFER_PTS(buffer));
        GST_BUFFER_DTS(buffer) = mapTime(t, GST_BUFFER_DTS(buffer));
        GST_BUFFER_DURATION(buffer) = mapDuration(t, GST_BUFFER_DURATION(buffer));
    }
    return gst_pad_push(t->srcpad, buffer);
}

}  // namespace

static void tarvina_tape_speed_class_init(TarvinaTapeSpeedClass* klass) {
    GstElementClass* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_add_static_pad_template(element, &sinkTemplate);
    gst_element_class_add_static_pad_template(element, &srcTemplate);
    gst_element_class_set_static_metadata(element, "Tape speed", "Filter/Effect/Audio",
                                          "Playback rate with the pitch following the speed",
                                          "Tarvina-412");
}

// Only the sink pad gets functions of its own; the source pad keeps GStreamer's default handling
// of events and queries. Factor 1 and sentRate 0 make the element pass times unchanged until a
// segment arrives and send the first caps whatever their rate.
static void tarvina_tape_speed_init(TarvinaTapeSpeed* t) {
    t->sinkpad = gst_pad_new_from_static_template(&sinkTemplate, "sink");
    gst_pad_set_event_function(t->sinkpad, sinkEvent);
    gst_pad_set_query_function(t->sinkpad, sinkQuery);
    gst_pad_set_chain_function(t->sinkpad, chain);
    gst_element_add_pad(GST_ELEMENT(t), t->sinkpad);
    t->srcpad = gst_pad_new_from_static_template(&srcTemplate, "src");
    gst_element_add_pad(GST_ELEMENT(t), t->srcpad);
    gst_audio_info_init(&t->info);
    t->haveInfo = FALSE;
    gst_segment_init(&t->segment, GST_FORMAT_UNDEFINED);
    t->factor = 1.0;
    t->sentRate = 0;
}

namespace tarvina {

// Creates the object straight from its type, which is registered on first use, so no plugin or
// element factory is needed.
GstElement* makeTapeSpeed(const char* name) {
    return GST_ELEMENT(g_object_new(tarvina_tape_speed_get_type(), "name", name, nullptr));
}

}  // namespace tarvina
