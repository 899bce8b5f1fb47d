#include "platform/media/media_kinds.h"

#include <QDir>
#include <QMimeDatabase>
#include <algorithm>
#include <fstream>

#include "platform/file_names.h"

namespace tarvina {

const std::vector<MediaKind>& mediaKinds() {
    static const std::vector<MediaKind> kinds = [] {
        std::vector<MediaKind> all;
#define TARVINA_ADD_KIND(pattern, types, video) \
    all.push_back({QStringLiteral(pattern), QStringLiteral(types).split(u';'), video});
        TARVINA_MEDIA_KINDS(TARVINA_ADD_KIND)
#undef TARVINA_ADD_KIND
        return all;
    }();
    return kinds;
}

namespace {

const QStringList& patternList() {
    static const QStringList patterns = [] {
        QStringList all;
        for (const MediaKind& kind : mediaKinds()) all.append(kind.pattern);
        return all;
    }();
    return patterns;
}

bool isMediaType(const QMimeType& type) {
    for (const QString& name : mediaMimeTypes()) {
        if (type.inherits(name)) return true;
    }
    return false;
}

// Kinds whose bytes say so beyond doubt. Other guesses from content are weak (a few bytes of a
// song may look like a TGA picture's header): there the name decides.
bool surelyNoMedia(const QMimeType& type) {
    for (const char* name :
         {"text/plain", "image/png", "image/jpeg", "image/gif", "image/webp", "application/pdf",
          "application/zip", "application/x-executable", "application/x-sharedlib"}) {
        if (type.inherits(QString::fromLatin1(name))) return true;
    }
    return false;
}

// The first bytes of a file, by the bytes of its name; enough for the content's signatures.
QByteArray leadingBytes(const QString& path) {
    constexpr std::streamsize kEnough = 16 * 1024;
    QByteArray bytes(kEnough, '\0');
    std::ifstream file(fileNameBytes(path).toStdString(), std::ios::binary);
    if (!file) return {};
    file.read(bytes.data(), kEnough);
    bytes.truncate(static_cast<qsizetype>(std::max<std::streamsize>(0, file.gcount())));
    return bytes;
}

}  // namespace

QString allMediaPatterns() { return patternList().join(u';'); }

QStringList mediaMimeTypes() {
    static const QStringList types = [] {
        QStringList all;
        for (const MediaKind& kind : mediaKinds()) {
            for (const QString& type : kind.mimeTypes) {
                if (!all.contains(type)) all.append(type);
            }
        }
        return all;
    }();
    return types;
}

// Matched as shown: a regular expression takes no lone surrogate (a name that is no text).
bool isMediaName(const QString& fileName) {
    return QDir::match(patternList(), displayableName(fileName));
}

bool isMediaFile(const QString& path) {
    static const QMimeDatabase database;
    const QByteArray lead = leadingBytes(path);
    if (!lead.isEmpty()) {
        const QMimeType content = database.mimeTypeForData(lead);
        if (isMediaType(content)) return true;
        if (surelyNoMedia(content)) return false;
    }
    return isMediaName(path.section(u'/', -1));
}

}  // namespace tarvina
