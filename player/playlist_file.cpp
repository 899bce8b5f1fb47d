#include "player/playlist_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include "platform/addresses.h"
#include "platform/file_names.h"

namespace tarvina {

namespace {
bool isInstalledFolder(const QString& programFolder) {
    return QDir::cleanPath(programFolder).endsWith(QStringLiteral("/" TARVINA_INSTALL_DIR));
}
}  // namespace

namespace {
// HOME, or the password database's home where HOME is unset (root started by a service, say):
// Qt would give "/" there.
QString homeFolder() {
    if (!qEnvironmentVariableIsEmpty("HOME")) return QDir::homePath();
#ifdef Q_OS_UNIX
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir)
        return QFile::decodeName(user->pw_dir);
#endif
    return QDir::homePath();
}
}  // namespace

QString playlistFolder(const QString& programFolder) {
    // An installed copy is shared by every user, and root may write into its folder: there the
    // playlist is always the user's own.
    const QFileInfo folder(programFolder);
    if (folder.isDir() && folder.isWritable() && !isInstalledFolder(programFolder)) {
        return programFolder;
    }
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config)) {
        config = homeFolder() + "/.config";
    }
    const QString ours = config + "/tarvina";
    QDir().mkpath(ours);
    return ours;
}

std::optional<QString> findNoCase(const QString& folder, const QString& name) {
    QDir dir(folder);
    std::optional<QString> best;
    QDateTime bestTime;
    const auto entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& info : entries) {
        if (info.fileName().compare(name, Qt::CaseInsensitive) != 0) continue;
        if (!best || info.lastModified() > bestTime) {
            best = info.absoluteFilePath();
            bestTime = info.lastModified();
        }
    }
    return best;
}

std::optional<QString> playlistToRead(const QString& programFolder) {
    const QString folder = playlistFolder(programFolder);
    if (auto own = findNoCase(folder, kPlaylistReadName)) return own;
    // An installed copy that has saved nothing yet starts with the playlist it was given.
    if (folder != programFolder) return findNoCase(programFolder, kPlaylistReadName);
    return std::nullopt;
}

PlaylistContent readPlaylistContent(const QString& path) {
    PlaylistContent result;
    const FileFacts facts = fileFacts(path);
    if (facts.exists && !facts.directory && !facts.regular) {
        // A pipe or a device in its place would hold the start-up until something wrote to it.
        result.error = QStringLiteral("это не обычный файл");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    result.data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.data.clear();
        result.error = file.errorString();
    }
    return result;
}

std::optional<QByteArrayView> PlaylistLines::next() {
    if (ended_) return std::nullopt;
    const qsizetype size = data_.size();
    const char* bytes = data_.constData();
    qsizetype end = at_;
    while (end < size && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    if (end == at_) {
        ended_ = true;  // the end of the file, or the first empty line
        return std::nullopt;
    }
    const QByteArrayView line(bytes + at_, end - at_);
    if (end + 1 < size && bytes[end] == '\r' && bytes[end + 1] == '\n') ++end;
    at_ = end + 1;
    return line;
}

PlaylistRead readPlaylistFile(const QString& path) {
    PlaylistRead result;
    PlaylistContent content = readPlaylistContent(path);
    result.error = content.error;
    PlaylistLines lines(std::move(content.data));
    while (const std::optional<QByteArrayView> line = lines.next()) {
        result.paths.append(fileNameFromBytes(*line));
        result.bytes.append(line->toByteArray());
    }
    return result;
}

QString createEmptyFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return file.errorString();
    return {};
}

QString writePlaylistFile(const QString& path, const QStringList& paths) {
    QList<QByteArray> lines;
    lines.reserve(paths.size());
    for (const QString& p : paths) lines.append(fileNameBytes(p));
    return writePlaylistFile(path, lines);
}

namespace {
// The new content on the disk itself: some file systems report a full disk or a lost write only
// here. Where the system cannot sync this kind of file, that is no failure. Empty on success.
QString syncToDisk(QFileDevice& file) {
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
#else
    Q_UNUSED(file);
#endif
    return {};
}
}  // namespace

QString writePlaylistFile(const QString& path, const QList<QByteArray>& lines) {
    QByteArray content;
    qsizetype size = 0;
    for (const QByteArray& line : lines) size += line.size() + 2;
    content.reserve(size);
    for (const QByteArray& line : lines) {
        content += line;
        content += "\r\n";
    }
    return writeFileChecked(path, content);
}

QString writeFileChecked(const QString& path, const QByteArray& content) {
    // Unbuffered, so that every write meets the disk here and its failure is seen: a buffered
    // write that fails only when the buffer is flushed would not stop the commit, which would
    // then put a short file in place of the playlist. Until the commit the old file stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    for (qsizetype done = 0; done < content.size();) {
        const qint64 written = file.write(content.constData() + done, content.size() - done);
        if (written <= 0) return file.errorString();
        done += written;
    }
    if (!file.flush()) return file.errorString();
    if (const QString error = syncToDisk(file); !error.isEmpty()) return error;
    if (!file.commit()) return file.errorString();
    return {};
}

QString displayName(const QString& path) {
    if (isNetworkAddress(path)) return displayableName(path);  // shown whole, as when appended
    if (!fileFacts(path).regular) return {};
    const QString name = QFileInfo(path).fileName();
    if (name.startsWith('.')) return {};
    return displayableName(name);
}

}  // namespace tarvina
