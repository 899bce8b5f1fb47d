#pragma once
// File names as the file system has them. On Unix a name is a string of bytes that need not be
// text in the locale's encoding (a file copied from an old Latin-1 disk), and Qt's file classes
// cannot reach such a name at all. A name is therefore carried in a QString with every byte
// that is no text kept as a lone surrogate U+DC80..U+DCFF, so that it survives the lists and the
// engine unchanged and comes back as the same bytes; the few places that touch an entry's file
// go through the functions here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QUrl;

namespace tarvina {

// Lossless both ways: fileNameBytes(fileNameFromBytes(b)) == b for any bytes.
QString fileNameFromBytes(QByteArrayView bytes);
QByteArray fileNameBytes(const QString& name);

// A file:// address and the name it stands for, by the bytes its %XX give (QUrl would take
// them as UTF-8 and lose a byte that is none). fileNameFromUrl is empty for any other address.
QString fileNameFromUrl(const QUrl& url);
QString fileUrl(const QString& name);  // file:///… with every byte outside a path's own %XX

// The full names of what a folder holds (not "." and ".."), in no particular order; empty when
// it cannot be read.
QStringList folderEntries(const QString& folder);

// The name for showing: each byte that is no text becomes U+FFFD.
QString displayableName(const QString& name);

// What the file system says of a name, links followed. Never opens the file, so a pipe or a
// device cannot make it wait.
struct FileFacts {
    bool exists = false;
    bool directory = false;
    bool regular = false;  // a plain file: not a folder, pipe, device or socket
    qint64 size = 0;
};
FileFacts fileFacts(const QString& name);

// A regular file this process may read. The open does not wait, and the file is checked again
// once open, so a pipe put in its place meanwhile cannot block the caller either.
bool readableRegularFile(const QString& name);

}  // namespace tarvina
