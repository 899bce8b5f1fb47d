#include <cstdio>
#include <cstdlib>

#include "fuzz_checks.h"
#include "player/playlist_formats.h"

namespace tarvina::fuzz {

namespace {
[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "playlist formats property broken: %s\n", what);
    std::abort();
}

bool hasLineEnd(const QString& s) { return s.contains('\n') || s.contains('\r'); }
}  // namespace

void checkPlaylistFormats(const uint8_t* data, size_t size) {
    if (size == 0) return;
    // The first byte picks the format, the rest is the list.
    const PlaylistFormat formats[] = {PlaylistFormat::M3u, PlaylistFormat::Pls,
                                      PlaylistFormat::Xspf};
    const PlaylistFormat format = formats[data[0] % 3];
    const QByteArray content(reinterpret_cast<const char*>(data + 1),
                             static_cast<qsizetype>(size - 1));
    const ParsedPlaylist list = parsePlaylist(format, content, QStringLiteral("/lists"));
    if (!list.recognised && !list.entries.isEmpty()) broken("entries from an unrecognised list");
    if (list.entries.size() > content.size()) broken("more entries than bytes");
    QList<PlaylistEntry> kept;
    for (const PlaylistEntry& e : list.entries) {
        if (e.location.isEmpty()) broken("an empty entry");
        if (!isAddress(e.location) && !e.location.startsWith('/')) broken("a relative path");
        // An address that holds a line end is no address a list can write; it is left out of
        // the round trip below.
        if (isAddress(e.location) && hasLineEnd(e.location)) continue;
        kept.append(e);
    }
    // What the deck writes of the entries reads back as the same entries.
    const ParsedPlaylist back =
        parsePlaylist(PlaylistFormat::M3u, writeM3u8(kept), QStringLiteral("/elsewhere"));
    if (back.entries.size() != kept.size()) broken("an .m3u8 lost or gained entries");
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (back.entries[i].location != kept[i].location) broken("an .m3u8 changed an entry");
        QString title = kept[i].title;
        title.replace('\r', ' ').replace('\n', ' ');
        if (back.entries[i].title != title.trimmed()) broken("an .m3u8 changed a title");
    }
}

}  // namespace tarvina::fuzz
