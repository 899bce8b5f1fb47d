#pragma once
// The kinds of media file the deck takes, in one table: the open dialog's filters, the files a
// drop takes, the media types the desktop bus names, and the menu entry's MimeType= (the build
// reads the table from this file) all come from it. The dialog's own seven come first, in its
// order; then what a music library holds and GStreamer plays.

#include <QString>
#include <QStringList>
#include <vector>

// One line a kind: its name pattern, its media types (';' between them), and whether it is a
// kind of video. The build parses these lines: keep one kind to a line, in this form.
#define TARVINA_MEDIA_KINDS(KIND)                                     \
    KIND("*.mpg", "video/mpeg;video/x-mpeg", true)                    \
    KIND("*.avi", "video/x-msvideo;video/avi", true)                  \
    KIND("*.mov", "video/quicktime", true)                            \
    KIND("*.wav", "audio/x-wav;audio/wav;audio/vnd.wave", false)      \
    KIND("*.mp2", "audio/mp2;audio/x-mp2", false)                     \
    KIND("*.mp3", "audio/mpeg;audio/x-mp3;audio/mp3", false)          \
    KIND("*.mpeg", "video/mpeg;video/x-mpeg", true)                   \
    KIND("*.flac", "audio/flac;audio/x-flac", false)                  \
    KIND("*.ogg", "audio/ogg;audio/x-vorbis+ogg;audio/vorbis", false) \
    KIND("*.oga", "audio/ogg;audio/x-vorbis+ogg", false)              \
    KIND("*.opus", "audio/x-opus+ogg;audio/opus", false)              \
    KIND("*.m4a", "audio/mp4;audio/x-m4a", false)                     \
    KIND("*.aac", "audio/aac;audio/x-aac", false)                     \
    KIND("*.wma", "audio/x-ms-wma", false)                            \
    KIND("*.mka", "audio/x-matroska", false)                          \
    KIND("*.aiff", "audio/x-aiff;audio/aiff", false)                  \
    KIND("*.aif", "audio/x-aiff;audio/aiff", false)                   \
    KIND("*.wv", "audio/x-wavpack", false)                            \
    KIND("*.ape", "audio/x-ape", false)                               \
    KIND("*.mpc", "audio/x-musepack", false)                          \
    KIND("*.ac3", "audio/ac3", false)                                 \
    KIND("*.au", "audio/basic", false)                                \
    KIND("*.mp4", "video/mp4", true)                                  \
    KIND("*.m4v", "video/x-m4v;video/mp4", true)                      \
    KIND("*.mkv", "video/x-matroska;application/x-matroska", true)    \
    KIND("*.webm", "video/webm;audio/webm", true)                     \
    KIND("*.ogv", "video/ogg;video/x-theora+ogg", true)               \
    KIND("*.wmv", "video/x-ms-wmv", true)                             \
    KIND("*.asf", "video/x-ms-asf;application/vnd.ms-asf", true)      \
    KIND("*.flv", "video/x-flv", true)                                \
    KIND("*.ts", "video/mp2t", true)                                  \
    KIND("*.m2ts", "video/mp2t", true)                                \
    KIND("*.3gp", "video/3gpp;audio/3gpp", true)                      \
    KIND("*.vob", "video/mpeg", true)

namespace tarvina {

struct MediaKind {
    QString pattern;
    QStringList mimeTypes;
    bool video;
};

const std::vector<MediaKind>& mediaKinds();

// Every kind's pattern, in the table's order, ';' between them (the dialog's form).
QString allMediaPatterns();
// Every media type, each once, in the table's order.
QStringList mediaMimeTypes();

// By the name's ending, without regard to case.
bool isMediaName(const QString& fileName);
// By what the file holds: a file whose content is a media type is taken whatever its name, one
// whose content is surely something else (text, a picture, a document) is not, whatever its
// name; where the content tells nothing sure (an empty file, unknown bytes) the name decides.
bool isMediaFile(const QString& path);

}  // namespace tarvina
