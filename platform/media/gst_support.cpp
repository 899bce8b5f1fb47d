#include "platform/media/gst_support.h"

#include <gst/gst.h>

#include <mutex>

#include "platform/file_names.h"
#include "platform/media/media_engine.h"

namespace tarvina {

void ensureGstInit() {
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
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

}  // namespace tarvina
