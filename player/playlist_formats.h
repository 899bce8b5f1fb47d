#pragma once
// Playlists other players write: .m3u and .m3u8 (with #EXTINF titles), .pls and .xspf. Reading
// gives their entries as the deck lists them: a local path (its bytes kept, as in the deck's own
// file) or an address left as it stands; a relative entry is taken from the list's own folder.
// Writing gives an .m3u8 of the deck's entries.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarvina {

enum class PlaylistFormat { None, M3u, Pls, Xspf };

// By the name's suffix, without regard to case; None for anything that is no playlist.
PlaylistFormat playlistFormatOf(const QString& path);
// "*.m3u", "*.m3u8", "*.pls", "*.xspf".
QStringList playlistPatterns();

struct PlaylistEntry {
    QString location;  // a path as fileNameFromBytes gives it, or an address ("http://…")
    QString title;     // the list's own title of the entry, or empty
    bool operator==(const PlaylistEntry&) const = default;
};

// True for "scheme://…" other than file:, which the deck keeps as an address.
bool isAddress(const QString& location);

struct ParsedPlaylist {
    QList<PlaylistEntry> entries;
    int skippedLines = 0;    // entries that cannot be a path or an address (too long, a NUL)
    int brokenAtLine = 0;    // where an .xspf stops being XML; the entries before it are kept
    bool recognised = true;  // false: the content is not of the format its name says
};

// folder: the list's own folder (a path as fileNameFromBytes gives it).
ParsedPlaylist parsePlaylist(PlaylistFormat format, const QByteArray& data, const QString& folder);

// "#EXTM3U", then per entry an "#EXTINF:-1,title" line where there is a title and the entry's
// line: its path's bytes, or a file: address where the path holds a line end, or the address.
QByteArray writeM3u8(const QList<PlaylistEntry>& entries);

// A playlist file, its nested lists opened in their place. Whatever cannot be read is named in
// problems (Russian, one sentence each); entries holds what could.
struct PlaylistOpen {
    QList<PlaylistEntry> entries;
    QStringList problems;
};
inline constexpr qint64 kMaxPlaylistBytes = 64 * 1024 * 1024;
inline constexpr int kMaxPlaylistEntries = 250000;
inline constexpr int kMaxPlaylistNesting = 8;
PlaylistOpen openPlaylistFile(const QString& path);

}  // namespace tarvina
