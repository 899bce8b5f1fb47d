#pragma once
// The playlist file: one full path per line, CR LF, in the locale's 8-bit encoding, no header.
// Reading stops at the first empty line or the end of the file; a last line without a line end
// is read. Writing replaces the whole file, through a temporary file, so a failed save never
// destroys the playlist saved before.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace tarvina {

inline const QString kPlaylistReadName = QStringLiteral("PlList.Dubrel");
inline const QString kPlaylistWriteName = QStringLiteral("PlList.dubrel");

// The folder the playlist lives in: the program's folder, or, when that cannot be written or is
// the folder the program is installed into (…/lib/tarvina), the user's configuration folder
// ($XDG_CONFIG_HOME/tarvina, ~/.config/tarvina).
QString playlistFolder(const QString& programFolder);

// The existing file in folder whose name equals name without regard to case (the newest one when
// several spellings exist); nothing when there is none. The name is matched literally.
std::optional<QString> findNoCase(const QString& folder, const QString& name);

// The playlist start-up reads: the one in playlistFolder(), else, when that is the configuration
// folder and holds none yet, the one beside the program. Nothing when there is neither.
std::optional<QString> playlistToRead(const QString& programFolder);

struct PlaylistRead {
    QStringList paths;  // as fileNameFromBytes gives them: a line that is no text keeps its bytes
    QList<QByteArray> bytes;  // each line as it stands in the file, for writing it back unchanged
    QString error;            // empty on success
};
PlaylistRead readPlaylistFile(const QString& path);

// The same in two steps, so that a long list's lines can be decoded as they go into the lists:
// the file's bytes, then its lines one at a time.
struct PlaylistContent {
    QByteArray data;  // empty when it could not be read
    QString error;    // empty on success
};
PlaylistContent readPlaylistContent(const QString& path);
class PlaylistLines {
  public:
    explicit PlaylistLines(QByteArray data = {}) : data_(std::move(data)) {}
    // The next line's bytes without its line end; nothing at the end of the playlist. A view
    // into this object's data.
    std::optional<QByteArrayView> next();

  private:
    QByteArray data_;
    qsizetype at_ = 0;
    bool ended_ = false;
};

// Empty on success, else what went wrong.
QString createEmptyFile(const QString& path);
QString writePlaylistFile(const QString& path, const QStringList& paths);
QString writePlaylistFile(const QString& path, const QList<QByteArray>& lines);
// The content in place of the file, or the file as it was: written to a temporary file beside
// it, every write and the sync checked, then renamed over it. Empty on success.
QString writeFileChecked(const QString& path, const QByteArray& content);

// The display name of a playlist path: the file's name, as the locale can show it, when it is an
// existing normal file (not a folder, pipe or device, not hidden: a dot-file counts as hidden),
// else empty. An address (http://, https://) is shown whole. No wildcard
// expansion; the file is never opened.
QString displayName(const QString& path);

}  // namespace tarvina
