/*
 * Writes arbitrary bytes to a file, reads them as a playlist, saves the entries and reads them
 * again, aborting at the first broken property. The reader's paths and raw line bytes are checked
 * against each other first, because the expected content of the saved file is then built from
 * those bytes.
 */
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "fuzz_checks.h"
#include "platform/file_names.h"
#include "player/playlist_file.h"

namespace tarvina::fuzz {

namespace {
[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "playlist property broken: %s\n", what);
    std::abort();
}
}  // namespace

void checkPlaylist(const uint8_t* data, size_t size) {
    // One directory serves all calls in the process; each call overwrites the input file left by
    // the one before.
    static QTemporaryDir dir;
    const QString file = dir.path() + "/" + kPlaylistReadName;
    {
        // The inner scope closes the file, which flushes it before the reader opens it.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) broken("cannot write the input");
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const PlaylistRead first = readPlaylistFile(file);
    if (!first.error.isEmpty()) broken("a readable file was not read");
    qsizetype breaks = 0;
    for (size_t i = 0; i < size; ++i) breaks += data[i] == '\n' || data[i] == '\r';
    // Text with one break has at most two lines. CR LF counts as two breaks, which only loosens
    // the bound.
    if (first.paths.size() > breaks + 1) broken("more entries than lines");
    for (const QString& p : first.paths) {
        if (p.isEmpty()) broken("an empty entry");
        if (p.contains('\n') || p.contains('\r')) broken("a line end inside an entry");
    }
    if (first.bytes.size() != first.paths.size()) broken("entries and their bytes differ");
    QByteArray lines;  // the input's own lines, up to the end of the playlist, in CR LF
    for (qsizetype i = 0; i < first.bytes.size(); ++i) {
        const QByteArray& b = first.bytes[i];
        if (b.isEmpty() || b.contains('\n') || b.contains('\r')) broken("bad line bytes");
        if (fileNameBytes(first.paths[i]) != b) broken("an entry's path lost its bytes");
        lines += b + "\r\n";
    }
    const QString saved = dir.path() + "/" + kPlaylistWriteName;
    if (!writePlaylistFile(saved, first.bytes).isEmpty()) broken("the save failed");
    QFile back(saved);
    // Compared byte for byte, so a changed line end fails too.
    if (!back.open(QIODevice::ReadOnly) || back.readAll() != lines) {
        broken("the save is not the lines that were read");
    }
    const PlaylistRead second = readPlaylistFile(saved);
    if (second.paths != first.paths || second.bytes != first.bytes) {
        broken("the saved playlist reads back differently");
    }
}

}  // namespace tarvina::fuzz
