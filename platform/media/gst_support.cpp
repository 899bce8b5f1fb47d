#include "platform/media/gst_support.h"

#include <gst/gst.h>

#include <mutex>

#include "platform/file_names.h"
#include "platform/media/gst_picture_scaler.h"
#include "platform/media/media_engine.h"

namespace tarvina {

namespace {

// Of decoders of equal rank decodebin takes the first by name, which for MPEG audio is libav's:
// that maps FFmpeg and the forty libraries it needs for a plain song. mpg123 decodes layers 1
// to 3 alone; libav stays what H.264, AAC and MPEG video need.
void preferLeanDecoders() {
    GstRegistry* registry = gst_registry_get();
    if (GstPluginFeature* mpg123 = gst_registry_lookup_feature(registry, "mpg123audiodec")) {
        gst_plugin_feature_set_rank(mpg123, GST_RANK_PRIMARY);
        gst_object_unref(mpg123);
    }
}

}  // namespace

void ensureGstInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        preferLeanDecoders();
        registerPictureScaler();
    });
}

std::string localFileUri(const QString& path) {
    if (path.isEmpty()) throw MediaError("Не задан файл");
    const std::string shown = displayableName(path).toStdString();
    // Only a regular file: opening a pipe or a device could wait for ever.
    const FileFacts facts = fileFacts(path);
    if (!facts.exists) throw MediaError("Файл не найден: " + shown);
    if (facts.directory) throw MediaError("Это папка, а не файл: " + shown);
    if (!facts.regular) throw MediaError("Это не обычный файл: " + shown);
    if (!readableRegularFile(path)) throw MediaError("Файл не читается: " + shown);
    if (facts.size == 0) throw MediaError("Файл пуст: " + shown);

    // The bytes of the name as the file system has them, made absolute and escaped by
    // GStreamer itself: '#', '%', '?' and any non-ASCII byte stay part of the name.
    const QByteArray local = fileNameBytes(path);
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(local.constData(), &error);
    if (!uri) {
        const std::string why = error ? error->message : "";
        g_clear_error(&error);
        throw MediaError("Неверное имя файла: " + shown + " " + why);
    }
    std::string result(uri);
    g_free(uri);
    return result;
}

GstElement* binFromDescription(const char* description, const char* name) {
    GError* error = nullptr;
    GstElement* bin = gst_parse_bin_from_description(description, TRUE, &error);
    if (error) {
        g_clear_error(&error);
        if (bin) gst_object_unref(bin);
        return nullptr;
    }
    if (bin && name) gst_object_set_name(GST_OBJECT(bin), name);
    return bin;
}

GstCaps* newCaps(GstPadProbeInfo* info) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (!event || GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return nullptr;
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    return caps;
}

void askToPlay(GstElement* pipeline, bool& waited) {
    GstState state = GST_STATE_VOID_PENDING;
    GstState pending = GST_STATE_VOID_PENDING;
    const GstStateChangeReturn now = gst_element_get_state(pipeline, &state, &pending, 0);
    if (state == GST_STATE_PLAYING) {
        waited = false;
        return;
    }
    if (now == GST_STATE_CHANGE_ASYNC && pending != GST_STATE_VOID_PENDING) {
        if (!waited) {
            waited = true;  // under way, or stuck: it tells at the next call
            return;
        }
        gst_element_abort_state(pipeline);
    }
    waited = false;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
}

}  // namespace tarvina
