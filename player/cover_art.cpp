#include "player/cover_art.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>

#include "platform/addresses.h"

namespace tarvina {

namespace {
constexpr qint64 kMaxBesideBytes = 16 * 1024 * 1024;

// The picture's kind by its first bytes; empty when it is none a media control shows.
QString pictureSuffix(const QByteArray& b) {
    if (b.startsWith("\xFF\xD8\xFF")) return QStringLiteral("jpg");
    if (b.startsWith("\x89PNG\r\n\x1A\n")) return QStringLiteral("png");
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) return QStringLiteral("gif");
    if (b.size() >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return {};
}

void removeStale(const QString& folder) {
    const QFileInfoList pictures =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time);  // newest first
    for (qsizetype i = kKeptPictures; i < pictures.size(); ++i) {
        QFile::remove(pictures[i].absoluteFilePath());
    }
}
}  // namespace

QString coverArtFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/tarvina/art");
}

QString pictureBeside(const QString& mediaPath) {
    if (mediaPath.isEmpty() || isNetworkAddress(mediaPath)) return {};
    // Compared by hand: name filters would bring in the regular expression engine and its
    // compiled code, a few hundred kB, for two fixed names.
    QString found[2];
    QDirIterator entries(QFileInfo(mediaPath).absolutePath(), QDir::Files | QDir::Readable);
    while (entries.hasNext()) {
        const QString name = entries.nextFileInfo().fileName();
        if (name.compare(u"cover.jpg", Qt::CaseInsensitive) == 0) found[0] = entries.filePath();
        if (name.compare(u"folder.jpg", Qt::CaseInsensitive) == 0) found[1] = entries.filePath();
    }
    return found[0].isEmpty() ? found[1] : found[0];
}

QByteArray readPicture(const QString& path) {
    QFile file(path);
    if (file.size() > kMaxBesideBytes || !file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return pictureSuffix(bytes).isEmpty() ? QByteArray() : bytes;
}

QString storeCoverPicture(const QByteArray& picture, const QString& folder) {
    const QString suffix = pictureSuffix(picture);
    if (suffix.isEmpty() || !QDir().mkpath(folder)) return {};
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex());
    const QString path = folder + u'/' + hash + u'.' + suffix;
    if (QFileInfo::exists(path)) {
        // Used again: the newest, so that cleaning keeps it.
        QFile file(path);
        if (file.open(QIODevice::ReadWrite)) {
            file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
        }
    } else {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() ||
            !file.commit()) {
            return {};
        }
    }
    removeStale(folder);
    return path;
}

CoverArt::CoverArt(QObject* parent) : QObject(parent) {}

void CoverArt::forget() { ++generation_; }

void CoverArt::find(const QString& mediaPath, const QByteArray& embedded) {
    const quint64 generation = ++generation_;
    const QPointer<CoverArt> self(this);
    auto tell = [self, generation](const QString& url) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, url] {
                if (self && self->generation_ == generation && self->onFound) self->onFound(url);
            },
            Qt::QueuedConnection);
    };
    // Most tracks have no cover: looking for one beside the file is a glance at its folder, and
    // only a picture to read and store takes a worker thread.
    const QString beside = embedded.isEmpty() ? pictureBeside(mediaPath) : QString();
    if (embedded.isEmpty() && beside.isEmpty()) {
        tell(QString());
        return;
    }
    const QString folder = coverArtFolder();
    QThreadPool::globalInstance()->start([tell, embedded, beside, folder] {
        const QByteArray picture = embedded.isEmpty() ? readPicture(beside) : embedded;
        const QString path = picture.isEmpty() ? QString() : storeCoverPicture(picture, folder);
        tell(path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString());
    });
}

}  // namespace tarvina
