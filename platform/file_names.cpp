#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvina {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + a byte from 0x80 to 0xFF

bool isEscape(const QString& name, qsizetype i) {
    const char16_t c = name[i].unicode();
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF &&
           (i == 0 || !QChar::isHighSurrogate(name[i - 1].unicode()));
}

}  // namespace

QString displayableName(const QString& name) {
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (isEscape(name, i)) shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

// What a path keeps as it is in a URL: its separators and the characters RFC 3986 lets a path
// segment hold; the unreserved letters, digits and "-._~" are never encoded.
static const QByteArray kPathCharacters = QByteArrayLiteral("/!$&'()*+,;=:@");

QString fileNameFromUrl(const QUrl& url) {
    if (!url.isValid() || url.scheme().compare(QStringLiteral("file"), Qt::CaseInsensitive) != 0)
        return {};
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0)
        return {};
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return path.isEmpty() ? QString() : fileNameFromBytes(path);
}

QString fileUrl(const QString& name) {
    return QStringLiteral("file://") +
           QString::fromLatin1(fileNameBytes(name).toPercentEncoding(kPathCharacters));
}

#ifdef Q_OS_UNIX
namespace {
// Length of the well-formed UTF-8 sequence at data[i], or 0 when there is none.
qsizetype utf8Sequence(const QByteArray& data, qsizetype i) {
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(data[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > data.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (qsizetype k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

// Text of well-formed UTF-8, U+FEFF included: QString::fromUtf8 drops it where it begins what it
// decodes, taking it for a byte order mark, and the name would lose it.
QString utf8Text(const char* data, qsizetype size) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(data, size));
}

}  // namespace

// Qt takes file names to be UTF-8 on Unix, whatever the locale says.
QString fileNameFromBytes(QByteArrayView given) {
    // Most names are well-formed UTF-8 without a leading U+FEFF: one pass checks, one decodes,
    // with no encoding back to compare and no copy. Long playlists decode every line this way.
    if (given.isValidUtf8() && !given.startsWith("\xef\xbb\xbf")) return QString::fromUtf8(given);
    const QByteArray bytes = given.toByteArray();
    QString text = utf8Text(bytes.constData(), bytes.size());
    if (text.toUtf8() == bytes) return text;
    text.clear();
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype n = utf8Sequence(bytes, i);
        if (n == 0) {
            text.append(
                QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i]))));
            ++i;
        } else {
            text.append(utf8Text(bytes.constData() + i, n));
            i += n;
        }
    }
    return text;
}

QByteArray fileNameBytes(const QString& name) {
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscape(name, i)) continue;
        bytes += QStringView(name).mid(runStart, i - runStart).toUtf8();
        bytes += static_cast<char>(name[i].unicode() - kEscapeBase);
        runStart = i + 1;
    }
    if (runStart == 0) return name.toUtf8();
    bytes += QStringView(name).mid(runStart).toUtf8();
    return bytes;
}

FileFacts fileFacts(const QString& name) {
    FileFacts facts;
    struct stat st {};
    if (name.isEmpty() || ::stat(fileNameBytes(name).constData(), &st) != 0) return facts;
    facts.exists = true;
    facts.directory = S_ISDIR(st.st_mode);
    facts.regular = S_ISREG(st.st_mode);
    facts.size = static_cast<qint64>(st.st_size);
    return facts;
}

QStringList folderEntries(const QString& folder) {
    QStringList names;
    DIR* dir = ::opendir(fileNameBytes(folder).constData());
    if (!dir) return names;
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        names.append(prefix + fileNameFromBytes(name));
    }
    ::closedir(dir);
    return names;
}

bool readableRegularFile(const QString& name) {
    if (name.isEmpty()) return false;
    const int fd = ::open(fileNameBytes(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}
#else
// Names are UTF-16 there; the 8-bit form is the ANSI code page's, and Qt reaches every name.
QString fileNameFromBytes(QByteArrayView bytes) { return QString::fromLocal8Bit(bytes); }
QByteArray fileNameBytes(const QString& name) { return name.toLocal8Bit(); }

FileFacts fileFacts(const QString& name) {
    FileFacts facts;
    if (name.isEmpty()) return facts;
    const QFileInfo info(name);
    facts.exists = info.exists();
    facts.directory = info.isDir();
    facts.regular = info.isFile();
    facts.size = info.size();
    return facts;
}

QStringList folderEntries(const QString& folder) {
    QStringList names;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        names.append(info.absoluteFilePath());
    return names;
}

bool readableRegularFile(const QString& name) {
    if (!fileFacts(name).regular) return false;
    QFile file(name);
    return file.open(QIODevice::ReadOnly);
}
#endif

}  // namespace tarvina
