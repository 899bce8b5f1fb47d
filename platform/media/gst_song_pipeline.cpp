#include "platform/media/gst_song_pipeline.h"

#include <gst/gst.h>

#include <array>
#include <cstring>
#include <fstream>

#include "platform/file_names.h"

namespace tarvina {

namespace {

constexpr const char* kNotASong = "tarvina-not-a-song";

bool startsWith(const unsigned char* head, std::size_t size, const char* text, std::size_t at = 0) {
    const std::size_t n = std::strlen(text);
    return size >= at + n && std::memcmp(head + at, text, n) == 0;
}

// A frame header of MPEG audio layer 1, 2 or 3 with a bit rate and sample rate it can have.
bool mpegAudioFrame(const unsigned char* head, std::size_t size) {
    if (size < 3 || head[0] != 0xFF || (head[1] & 0xE0) != 0xE0) return false;
    const int version = (head[1] >> 3) & 3;
    const int layer = (head[1] >> 1) & 3;
    const int bitrate = head[2] >> 4;
    const int rate = (head[2] >> 2) & 3;
    return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

void tellNotASong(GstElement* decoder, SongStreams& streams) {
    if (streams.other.exchange(true)) return;
    gst_element_post_message(decoder, gst_message_new_application(
                                          GST_OBJECT(decoder), gst_structure_new_empty(kNotASong)));
}

// The first sound goes to the output. Another sound, a picture, or sound the output cannot take
// as it comes (planar samples) is playbin's: it picks a stream and converts.
void onDecodedPad(GstElement* decoder, GstPad* pad, gpointer data) {
    auto& streams = *static_cast<SongStreams*>(data);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps) caps = gst_pad_query_caps(pad, nullptr);
    const GstStructure* format =
        gst_caps_get_size(caps) > 0 ? gst_caps_get_structure(caps, 0) : nullptr;
    const char* layout = format ? gst_structure_get_string(format, "layout") : nullptr;
    const bool sound = format && gst_structure_has_name(format, "audio/x-raw") &&
                       (!layout || std::strcmp(layout, "interleaved") == 0);
    gst_caps_unref(caps);
    if (!sound || streams.sounds.load() > 0) {
        tellNotASong(decoder, streams);
        return;
    }
    GstPad* in = gst_element_get_static_pad(streams.output, "sink");
    if (gst_pad_link(pad, in) == GST_PAD_LINK_OK) {
        ++streams.sounds;
    } else {
        tellNotASong(decoder, streams);
    }
    gst_object_unref(in);
}

void onNoMorePads(GstElement* decoder, gpointer data) {
    auto& streams = *static_cast<SongStreams*>(data);
    if (streams.sounds.load() == 0) tellNotASong(decoder, streams);
}

}  // namespace

bool beginsAsSoundOnly(const unsigned char* head, std::size_t size) {
    // AIFF is left to playbin: under heavy load its preroll through decodebin alone sometimes
    // outlasted the preroll limit, which no other format here did.
    return startsWith(head, size, "ID3") || mpegAudioFrame(head, size) ||
           startsWith(head, size, "fLaC") ||
           (startsWith(head, size, "RIFF") && startsWith(head, size, "WAVE", 8));
}

bool soundOnlyFile(const QString& path) {
    std::ifstream file(fileNameBytes(path).toStdString(), std::ios::binary);
    std::array<unsigned char, 12> head{};
    file.read(reinterpret_cast<char*>(head.data()), head.size());
    return beginsAsSoundOnly(head.data(), static_cast<std::size_t>(file.gcount()));
}

GstElement* makeSongPipeline(const char* uri, SongStreams& streams) {
    GstElement* source = gst_element_make_from_uri(GST_URI_SRC, uri, "source", nullptr);
    if (!source) return nullptr;
    GstElement* decoder = gst_element_factory_make("decodebin", "decoder");
    if (!decoder) {
        gst_object_unref(gst_object_ref_sink(source));
        return nullptr;
    }
    GstElement* pipeline = gst_pipeline_new("engine");
    gst_bin_add_many(GST_BIN(pipeline), source, decoder, streams.output, nullptr);
    gst_element_link(source, decoder);
    g_signal_connect(decoder, "pad-added", G_CALLBACK(onDecodedPad), &streams);
    g_signal_connect(decoder, "no-more-pads", G_CALLBACK(onNoMorePads), &streams);
    return pipeline;
}

bool isNotASongMessage(GstMessage* message) {
    return GST_MESSAGE_TYPE(message) == GST_MESSAGE_APPLICATION &&
           gst_structure_has_name(gst_message_get_structure(message), kNotASong);
}

}  // namespace tarvina
