// Adding files to the playlist through the multi-select open dialog, reached from the open
// cassette holder.

#include <QDir>
#include <QFileInfo>

#include "platform/addresses.h"
#include "platform/file_names.h"
#include "platform/media/media_kinds.h"
#include "player/frmdshow.h"
#include "player/playlist_formats.h"
#include "player/step.h"

namespace tarvina {

QString frmdshow::mediaPatterns() {
    return QStringLiteral("*.mpg;*.avi;*.mov;*.wav;*.mp2;*.mp3;*.mpeg");
}

void frmdshow::Picture2_Click(int16_t Index) {
    if (Index == 0) CommonDialog_OpenFile(mediaPatterns());
}

void frmdshow::CommonDialog_OpenFile(QString patterns) {
    // The dialog, modal to the window, opening in the process's current folder.
    OpenFileRequest request;
    request.owner = this;
    request.title = QStringLiteral("Ищем мультимедийные файлы");
    request.filterName = QStringLiteral("Media Files ");
    request.patterns = patterns;
    request.initialDir = QDir::currentPath();
    request.otherFilters = {
        QStringLiteral("Все медиафайлы (%1)").arg(allMediaPatterns().replace(u';', u' ')),
        QStringLiteral("Плейлисты (%1)").arg(playlistPatterns().join(' ')),
        QStringLiteral("Все файлы (*)")};
    const auto selection = services_.fileDialog->openFiles(request);
    // Cancel or failure: nothing changes.
    if (!selection || selection->names.isEmpty()) return;
    // Each name in the dialog's order, appended to both lists; the first path of the whole
    // playlist becomes the current file.
    QStringList paths;
    for (const QString& name : selection->names) {
        if (name.isEmpty()) break;
        paths.append(selection->folder + "/" + name);
    }
    appendToPlaylist(paths);
}

void frmdshow::appendToPlaylist(const QStringList& chosen) {
    completeListFill();  // what is added goes after the whole list
    // A playlist file stands for its entries, shown by the list's own titles where it has them.
    QStringList paths, titles, problems;
    for (const QString& path : chosen) {
        if (isAddress(path) || playlistFormatOf(path) == PlaylistFormat::None) {
            paths.append(path);
            titles.append(QString());
            continue;
        }
        const PlaylistOpen list = openPlaylistFile(path);
        for (const PlaylistEntry& e : list.entries) {
            paths.append(e.location);
            titles.append(e.title);
        }
        problems += list.problems;
    }
    tellProblems(problems);
    if (paths.isEmpty()) return;
    // All at once: an item at a time costs a long list dearly, and every insertion is news to
    // the desktop's media controls.
    QStringList names;
    names.reserve(paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // An address without a title is shown whole: its last part alone says little.
        QString name = titles[i];
        if (name.isEmpty()) {
            name = isAddress(paths[i]) ? paths[i] : displayableName(QFileInfo(paths[i]).fileName());
        }
        names.append(name);
    }
    List1->addItems(names);
    List2->addItems(paths);
    setListIndex(List2, 0);
    currentFile = listText(List2);
}

QString frmdshow::loadedEntryName() const {
    const QString name = listText(List1);
    if (!name.isEmpty()) return name;
    return isNetworkAddress(currentFile) ? addressName(currentFile)
                                         : displayableName(QFileInfo(currentFile).fileName());
}

}  // namespace tarvina
