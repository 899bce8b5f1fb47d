#include "player/playlist_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tarvina {

namespace {
bool isInstalledFolder(const QString& programFolder) {
    return QDir::cleanPath(programFolder).endsWith(QStringLiteral("/" TARVINA_INSTALL_DIR));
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
        config = QDir::homePath() + "/.config";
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

PlaylistRead readPlaylistFile(const QString& path) {
    PlaylistRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    // A line ends at CR LF, LF or CR alone; the first empty line ends the playlist.
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = start;
        while (end < data.size() && data[end] != '\n' && data[end] != '\r') ++end;
        if (end == start) break;
        const QByteArray line = data.mid(start, end - start);
        result.paths.append(QString::fromLocal8Bit(line));
        result.bytes.append(line);
        if (end < data.size() && data[end] == '\r' && end + 1 < data.size() &&
            data[end + 1] == '\n') {
            ++end;
        }
        start = end + 1;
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
    for (const QString& p : paths) lines.append(p.toLocal8Bit());
    return writePlaylistFile(path, lines);
}

QString writePlaylistFile(const QString& path, const QList<QByteArray>& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    for (const QByteArray& line : lines) {
        file.write(line);
        file.write("\r\n");
    }
    if (!file.commit()) return file.errorString();
    return {};
}

QString displayName(const QString& path) {
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.fileName().startsWith('.')) return {};
    return info.fileName();
}

}  // namespace tarvina
