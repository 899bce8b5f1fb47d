/*
 * Reduces a GStreamer tag list to the few fields the player shows. showsTags only tests whether a
 * message holds one of them; mergeTags reads the values and writes those that differ into the
 * MediaTags its caller keeps. No state is held here between calls, so successive lists build up in
 * that one structure.
 */
#include "platform/media/gst_tags.h"

#include <gst/gst.h>
#include <gst/tag/tag.h>

namespace tarvina {

namespace {
// Bigger than any cover; a larger "picture" is no cover worth copying.
constexpr gsize kMaxPictureBytes = 16 * 1024 * 1024;

// Keep in step with mergeTags: showsTags reports false for a message whose only tags are missing
// from this list.
constexpr const char* kShownTags[] = {GST_TAG_TITLE,        GST_TAG_ARTIST, GST_TAG_ALBUM,
                                      GST_TAG_TRACK_NUMBER, GST_TAG_IMAGE,  GST_TAG_PREVIEW_IMAGE};

// Empty means the list says nothing here: the tag is absent, or blank once trimmed. GStreamer
// returns an allocated string, hence the g_free.
QString text(const GstTagList* list, const char* tag) {
    gchar* value = nullptr;
    if (!gst_tag_list_get_string(list, tag, &value) || !value) return {};
    QString result = QString::fromUtf8(value).trimmed();
    g_free(value);
    return result;
}

int imageType(GstSample* sample) {
    const GstStructure* info = gst_sample_get_info(sample);
    gint type = GST_TAG_IMAGE_TYPE_UNDEFINED;
    if (info) gst_structure_get_enum(info, "image-type", GST_TYPE_TAG_IMAGE_TYPE, &type);
    return type;
}

// Copies, because the mapped memory may be read only until the unmap. Empty stands for no buffer,
// one over the limit, or a failed mapping.
QByteArray sampleBytes(GstSample* sample) {
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (!buffer || gst_buffer_get_size(buffer) > kMaxPictureBytes) return {};
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return {};
    QByteArray bytes(reinterpret_cast<const char*>(map.data), static_cast<qsizetype>(map.size));
    gst_buffer_unmap(buffer, &map);
    return bytes;
}

// The front cover, else the first picture, else a preview.
QByteArray picture(const GstTagList* list) {
    QByteArray chosen;
    const guint count = gst_tag_list_get_tag_size(list, GST_TAG_IMAGE);
    for (guint i = 0; i < count; ++i) {
        GstSample* sample = nullptr;
        if (!gst_tag_list_get_sample_index(list, GST_TAG_IMAGE, i, &sample)) continue;
        const bool front = imageType(sample) == GST_TAG_IMAGE_TYPE_FRONT_COVER;
        // The first usable picture is a fallback while the search for a front cover goes on: with
        // a back cover, then a front cover, the second replaces the first and ends the loop.
        if (chosen.isEmpty() || front) chosen = sampleBytes(sample);
        gst_sample_unref(sample);
        if (front && !chosen.isEmpty()) break;
    }
    GstSample* preview = nullptr;
    if (chosen.isEmpty() && gst_tag_list_get_sample(list, GST_TAG_PREVIEW_IMAGE, &preview)) {
        chosen = sampleBytes(preview);
        gst_sample_unref(preview);
    }
    return chosen;
}

template <class T>
bool update(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

bool showsTags(GstMessage* tagMessage) {
    GstTagList* list = nullptr;
    gst_message_parse_tag(tagMessage, &list);
    if (!list) return false;
    bool shows = false;
    for (const char* tag : kShownTags) shows = shows || gst_tag_list_get_tag_size(list, tag) > 0;
    gst_tag_list_unref(list);
    return shows;
}

// A field the list lacks keeps its old value, so a list with only a title leaves the artist alone.
bool mergeTags(const GstTagList* list, MediaTags& tags) {
    bool changed = false;
    if (QString v = text(list, GST_TAG_TITLE); !v.isEmpty()) changed |= update(tags.title, v);
    if (QString v = text(list, GST_TAG_ARTIST); !v.isEmpty()) changed |= update(tags.artist, v);
    if (QString v = text(list, GST_TAG_ALBUM); !v.isEmpty()) changed |= update(tags.album, v);
    guint track = 0;
    // Zero counts as no number, and the upper bound keeps the cast to int in range.
    if (gst_tag_list_get_uint(list, GST_TAG_TRACK_NUMBER, &track) && track > 0 && track < 100000) {
        changed |= update(tags.trackNumber, static_cast<int>(track));
    }
    if (QByteArray p = picture(list); !p.isEmpty()) changed |= update(tags.picture, p);
    return changed;
}

}  // namespace tarvina
