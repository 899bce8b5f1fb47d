#pragma once
// The cover of what plays, for the desktop's media controls: the picture embedded in the file,
// else a cover.jpg or folder.jpg beside it, written once per picture (named by a hash of its
// bytes) into the user's cache folder, where the controls read it by its file:// address. A
// picture is read, hashed and written on a worker thread; the address comes back on the main
// loop.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

namespace tarvina {

// $XDG_CACHE_HOME/tarvina/art (else ~/.cache/tarvina/art).
QString coverArtFolder();

// The picture beside a local media file (cover.jpg or folder.jpg, the name in any case), or
// empty; the folder is listed, no file opened. Never for an address.
QString pictureBeside(const QString& mediaPath);
// A picture file's bytes, or empty for one that is no picture (or too big to be a cover).
QByteArray readPicture(const QString& path);

// Writes the picture into the folder as <hash>.<jpg|png|gif|webp> unless it is there already
// (then it is marked as just used), and removes the pictures beyond the most recently used
// kKeptPictures. The file's path, or empty for bytes that are no picture or a failed write.
inline constexpr int kKeptPictures = 32;
QString storeCoverPicture(const QByteArray& picture, const QString& folder);

class CoverArt : public QObject {
    Q_OBJECT
  public:
    explicit CoverArt(QObject* parent = nullptr);

    // Looks for the cover of this track; a look still under way for an earlier one is dropped.
    void find(const QString& mediaPath, const QByteArray& embedded);
    // Nothing for the track now; a pending look is dropped.
    void forget();
    // The file:// address of the current track's cover, or empty (none found).
    std::function<void(const QString& artUrl)> onFound;

  private:
    quint64 generation_ = 0;
};

}  // namespace tarvina
