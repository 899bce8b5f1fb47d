/*
 * Turns M3U, PLS and XSPF lists into one flat run of entries with titles, and writes entries out
 * again as M3U. The suffix of a file's name picks the parser; the parser cuts the data into raw
 * locations and hands each through add to resolve, which makes it an address or a path joined to
 * the list's folder. Opener reads the files, goes into lists named inside lists, and gathers
 * entries and user-facing problems in one result that all levels share. A damaged or oversized
 * entry is counted and passed over, so the rest of its list still opens.
 */
#include "player/playlist_formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>

#include "platform/file_names.h"

namespace tarvina {

namespace {

// Longer than any path the system can open or any address a server takes: no entry, but a
// damaged or binary list.
constexpr qsizetype kMaxEntryBytes = 8192;

// Empty lines are kept, not taken as the end of the list as PlaylistLines takes them. CR LF, CR
// and LF each end one line: "a\r\n\r\nb" gives "a", "" and "b". A line end at the very end of the
// data adds no further line.
QList<QByteArray> linesOf(const QByteArray& data) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = start;
        while (end < data.size() && data[end] != '\n' && data[end] != '\r') ++end;
        lines.append(data.mid(start, end - start));
        if (end + 1 < data.size() && data[end] == '\r' && data[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

// Left in place, the mark would stand before the first '#', and parseM3u would take "#EXTM3U" for
// a file's name.
QByteArray withoutByteOrderMark(const QByteArray& data) {
    return data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data;
}

QString inFolder(const QString& path, const QString& folder) {
    // Qt takes a path that begins with ':' for one of its resources; in a list it is a file's name.
#ifdef Q_OS_UNIX
    const bool absolute = path.startsWith('/');
#else
    const bool absolute = QDir::isAbsolutePath(path) && !path.startsWith(':');
#endif
    // cleanPath also folds "..": "../a.mp3" in "/music/lists" becomes "/music/a.mp3". An empty
    // folder, from a list directly under "/", still gives an absolute path through the slash added
    // here.
    if (absolute) return QDir::cleanPath(path);
    return QDir::cleanPath(folder + "/" + path);
}

// Nothing is dropped in silence, as a blank line is; Unusable is counted in skippedLines and
// reported to the user. Only Entry comes with a location filled in.
enum class Resolved { Entry, Nothing, Unusable };

// One entry as a list writes it: a path (relative to the list's folder when it is not absolute),
// a file: address, or any other address, which stays as it stands. In an .xspf every location is
// a URI, so its path is percent-encoded.
Resolved resolve(const QByteArray& raw, const QString& folder, bool uri, QString& location) {
    const QByteArray line = raw.trimmed();
    if (line.isEmpty()) return Resolved::Nothing;
    if (line.size() > kMaxEntryBytes) return Resolved::Unusable;
    const QString text = QString::fromUtf8(line);
    // Tested before any decoding, so an address keeps its percent signs. isAddress refuses
    // "file:", which therefore goes on to the branch below.
    if (isAddress(text)) {
        location = text;
        return Resolved::Entry;
    }
    QByteArray path = line;
    if (line.left(5).compare("file:", Qt::CaseInsensitive) == 0) {
        path = line.mid(5);
        if (path.startsWith("//")) {  // file://host/path: the host is this machine
            const qsizetype slash = path.indexOf('/', 2);
            if (slash < 0) return Resolved::Nothing;
            path = path.mid(slash);
        }
        // Cut before the decoding, so that an encoded '#' stays in the name: "/a%23b.mp3#t" is cut
        // to "/a%23b.mp3" and then decoded to "/a#b.mp3".
        const qsizetype end = path.indexOf('?') >= 0 ? path.indexOf('?') : path.indexOf('#');
        if (end >= 0) path.truncate(end);
        // A file: address is percent-encoded in whichever format it stands. A plain path in an M3U
        // or PLS list is not decoded, so a file name holding "%20" as written is still found.
        uri = true;
    }
    if (uri) path = QByteArray::fromPercentEncoding(path);
    if (path.isEmpty()) return Resolved::Nothing;
    if (path.contains('\0')) return Resolved::Unusable;  // "%00": no name holds it
    // Made from the bytes and not from text, which went through UTF-8: a name in another encoding
    // would have lost its bytes there.
    location = inFolder(fileNameFromBytes(path), folder);
    return Resolved::Entry;
}

void add(ParsedPlaylist& list, const QByteArray& raw, const QString& folder, bool uri,
         const QString& title) {
    QString location;
    switch (resolve(raw, folder, uri, location)) {
        case Resolved::Entry:
            list.entries.append({location, title});
            break;
        case Resolved::Unusable:
            ++list.skippedLines;
            break;
        case Resolved::Nothing:
            break;
    }
}

// There is no test for a header: text without "#EXTM3U" is taken as a list too, and recognised is
// left alone. A title waits through blank lines and other '#' lines for the next entry and is
// cleared after it, even if that entry was unusable, so it cannot slip to a later one.
void parseM3u(const QByteArray& data, const QString& folder, ParsedPlaylist& list) {
    QString title;
    for (const QByteArray& raw : linesOf(data)) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith('#')) {
            // "#EXTINF:seconds,title" names the entry on the next line.
            if (line.left(8).compare("#EXTINF:", Qt::CaseInsensitive) == 0) {
                const qsizetype comma = line.indexOf(',');
                // Only the first comma divides: "#EXTINF:215,One, Two" gives the title "One, Two".
                // Without a comma, a title still waiting is dropped.
                title = comma < 0 ? QString() : QString::fromUtf8(line.mid(comma + 1)).trimmed();
            }
            continue;
        }
        add(list, line, folder, false, title);
        title.clear();
    }
}

// Keys are gathered first and entries added afterwards, because TitleN may stand before or after
// its FileN. The maps put the entries in the order of their numbers, not of their lines, with
// File2 before File10. A number given twice keeps its last value, and a title without a file is
// ignored.
void parsePls(const QByteArray& data, const QString& folder, ParsedPlaylist& list) {
    bool header = false;
    std::map<int, QByteArray> files;
    std::map<int, QString> titles;
    static const QRegularExpression key(QStringLiteral("^(file|title)(\\d+)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& raw : linesOf(data)) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.compare("[playlist]", Qt::CaseInsensitive) == 0) {
            header = true;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0) continue;
        const auto match = key.match(QString::fromLatin1(line.left(equals).trimmed()));
        if (!match.hasMatch()) continue;
        bool ok = false;
        const int number = match.captured(2).toInt(&ok);
        // The pattern lets any run of digits through; a number too large for an int fails here and
        // its line is ignored.
        if (!ok) continue;
        const QByteArray value = line.mid(equals + 1);
        if (match.captured(1).compare(QStringLiteral("file"), Qt::CaseInsensitive) == 0) {
            files[number] = value;
        } else {
            titles[number] = QString::fromUtf8(value).trimmed();
        }
    }
    // Either sign is enough: a list without the header opens if it has a FileN, and a header alone
    // is a valid, empty list.
    if (!header && files.empty()) {
        list.recognised = false;
        return;
    }
    for (const auto& [number, value] : files) {
        const auto title = titles.find(number);
        add(list, value, folder, false, title == titles.end() ? QString() : title->second);
    }
}

void parseXspf(const QByteArray& data, const QString& folder, ParsedPlaylist& list) {
    QXmlStreamReader xml(data);
    bool root = false, inTrack = false;
    QString location, title;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            if (!root) {
                // The first element decides. Leaving the loop with root still false marks the data
                // as no playlist, as does an XML error before any element.
                if (name != QLatin1String("playlist")) break;
                root = true;
            } else if (name == QLatin1String("track")) {
                inTrack = true;
                location.clear();
                title.clear();
            } else if (inTrack && name == QLatin1String("location") && location.isEmpty()) {
                location = xml.readElementText().trimmed();
            } else if (inTrack && name == QLatin1String("title") && title.isEmpty()) {
                title = xml.readElementText().trimmed();
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("track")) {
            inTrack = false;
            if (!location.isEmpty()) add(list, location.toUtf8(), folder, true, title);
        }
    }
    if (!root) {
        list.recognised = false;
    } else if (xml.hasError()) {
        // At least 1, because Opener reads 0 as undamaged.
        list.brokenAtLine = static_cast<int>(std::max<qint64>(1, xml.lineNumber()));
    }
}

}  // namespace

PlaylistFormat playlistFormatOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    // A dot before the last slash belongs to a folder: "/my.m3u/track" has no suffix of its own.
    if (dot < 0 || dot < slash) return PlaylistFormat::None;
    const QString suffix = path.mid(dot + 1).toLower();
    if (suffix == u"m3u" || suffix == u"m3u8") return PlaylistFormat::M3u;
    if (suffix == u"pls") return PlaylistFormat::Pls;
    if (suffix == u"xspf") return PlaylistFormat::Xspf;
    return PlaylistFormat::None;
}

// The same suffixes as in playlistFormatOf; a format added there needs its pattern here.
QStringList playlistPatterns() {
    return {QStringLiteral("*.m3u"), QStringLiteral("*.m3u8"), QStringLiteral("*.pls"),
            QStringLiteral("*.xspf")};
}

// A scheme (a letter, then letters, digits, "+", "." or "-") and "://". Checked by hand: a
// regular expression here costs the launch a pattern compiler for one argument.
bool isAddress(const QString& location) {
    const auto letter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    const auto schemeChar = [&](QChar c) {
        return letter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'.' || c == u'-';
    };
    if (location.isEmpty() || !letter(location.front())) return false;
    qsizetype end = 1;
    while (end < location.size() && schemeChar(location[end])) ++end;
    return QStringView(location).sliced(end).startsWith(u"://") &&
           !location.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive);
}

ParsedPlaylist parsePlaylist(PlaylistFormat format, const QByteArray& data, const QString& folder) {
    ParsedPlaylist list;
    // No text list holds a NUL byte: this is a binary file under a playlist's name.
    if (format == PlaylistFormat::None || data.contains('\0')) {
        list.recognised = false;
        return list;
    }
    const QByteArray text = withoutByteOrderMark(data);
    switch (format) {
        case PlaylistFormat::M3u:
            parseM3u(text, folder, list);
            break;
        case PlaylistFormat::Pls:
            parsePls(text, folder, list);
            break;
        case PlaylistFormat::Xspf:
            parseXspf(text, folder, list);
            break;
        case PlaylistFormat::None:
            break;
    }
    return list;
}

QByteArray writeM3u8(const QList<PlaylistEntry>& entries) {
    QByteArray out = "#EXTM3U\n";
    for (const PlaylistEntry& e : entries) {
        if (!e.title.isEmpty()) {
            QString title = e.title;
            // A line end inside the title would break the line, and the rest would be read back as
            // an entry.
            title.replace('\r', ' ').replace('\n', ' ');
            out += "#EXTINF:-1," + title.toUtf8() + "\n";
        }
        QByteArray line;
        if (isAddress(e.location)) {
            line = e.location.toUtf8();
        } else {
            line = fileNameBytes(e.location);
            // A line end, a leading '#' or space at either end would not read back as this path.
            if (line.contains('\n') || line.contains('\r') || line.startsWith('#') ||
                line != line.trimmed()) {
                line = "file://" + line.toPercentEncoding("/");
            }
        }
        out += line + "\n";
    }
    return out;
}

namespace {

// Goes depth first, so the entries of an inner list land where the outer one names it. A list that
// cannot be opened adds a problem and no entries, and the outer list goes on.
class Opener {
  public:
    PlaylistOpen result;

    void open(const QString& path, int depth) {
        const QString shown = QDir::toNativeSeparators(displayableName(path));
        auto problem = [&](const QString& what) {
            result.problems.append(QStringLiteral("Плейлист «%1» %2.").arg(shown, what));
        };
        if (depth > kMaxPlaylistNesting) {
            problem(QStringLiteral("вложен слишком глубоко и пропущен"));
            return;
        }
        // Asked before the file is opened, since opening a pipe could wait for a writer without
        // end.
        const FileFacts facts = fileFacts(path);
        if (!facts.exists) return problem(QStringLiteral("не найден"));
        if (!facts.regular) return problem(QStringLiteral("не открыт: это не обычный файл"));
        if (facts.size > kMaxPlaylistBytes) {
            return problem(QStringLiteral("не открыт: он больше %1 МБ")
                               .arg(kMaxPlaylistBytes / (1024 * 1024)));
        }
        // Links are resolved, so a list that reaches itself under another name is still caught.
        // Only the lists now being read count: one list may be included twice side by side.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (open_.contains(canonical)) {
            return problem(QStringLiteral("включает сам себя; это включение пропущено"));
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return problem(QStringLiteral("не открыт: %1").arg(file.errorString()));
        }
        // The size asked above may be out of date by now. One byte over the limit is enough to
        // tell a file that is too large from one that just fits, without reading the rest.
        const QByteArray data = file.read(kMaxPlaylistBytes + 1);
        if (file.error() != QFileDevice::NoError) {
            return problem(QStringLiteral("не прочитан: %1").arg(file.errorString()));
        }
        if (data.size() > kMaxPlaylistBytes) {
            return problem(QStringLiteral("не открыт: он больше %1 МБ")
                               .arg(kMaxPlaylistBytes / (1024 * 1024)));
        }
        const ParsedPlaylist list =
            parsePlaylist(playlistFormatOf(path), data, path.left(path.lastIndexOf('/')));
        if (!list.recognised) {
            return problem(
                QStringLiteral("не открыт: это не плейлист (двоичные данные или "
                               "другой формат)"));
        }
        if (list.brokenAtLine > 0) {
            // No return here: the entries read before the damage are still added below.
            problem(QStringLiteral("повреждён в строке %1; открыто то, что стоит до неё")
                        .arg(list.brokenAtLine));
        }
        if (list.skippedLines > 0) {
            problem(QStringLiteral("содержит строки, которые не могут быть путём или адресом "
                                   "(слишком длинные или с нулевым байтом); пропущено: %1")
                        .arg(list.skippedLines));
        }
        if (list.entries.isEmpty() && list.brokenAtLine == 0 && list.skippedLines == 0) {
            problem(QStringLiteral("пуст"));
        }
        open_.append(canonical);
        for (const PlaylistEntry& e : list.entries) {
            if (result.entries.size() >= kMaxPlaylistEntries) {
                // Each outer list meets the limit again as the calls unwind; the flag keeps this
                // to one message.
                if (!full_) {
                    full_ = true;
                    result.problems.append(
                        QStringLiteral("Открыто %1 записей — больше плейлист не вмещает; "
                                       "остальные записи «%2» не добавлены.")
                            .arg(kMaxPlaylistEntries)
                            .arg(shown));
                }
                // Leaves the loop and not the method, so that open_ still loses this list below.
                break;
            }
            // An address ending in ".m3u8" stays an entry for the player; only files are opened as
            // inner lists.
            if (!isAddress(e.location) && playlistFormatOf(e.location) != PlaylistFormat::None) {
                open(e.location, depth + 1);
            } else {
                result.entries.append(e);
            }
        }
        // Matches the append above. The earlier returns all come before that append, so the two
        // stay in step.
        open_.removeLast();
    }

  private:
    QStringList open_;  // the lists being read, outermost first
    bool full_ = false;
};

}  // namespace

// A new Opener for each call, so neither the entry limit nor the open lists carry over from one
// opening to the next.
PlaylistOpen openPlaylistFile(const QString& path) {
    Opener opener;
    opener.open(path, 0);
    return opener.result;
}

}  // namespace tarvina
