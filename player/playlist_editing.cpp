// Shaping the playlist: the selected entries taken out of both lists, entries dragged to another
// place in both, the full path of an entry on its tooltip. What is loaded and playing stays as it
// is while other entries change; the loaded entry taken out is passed over as one that cannot
// be played.

#include <QDir>
#include <algorithm>

#include "platform/file_names.h"
#include "player/frmdshow.h"
#include "player/playlist_formats.h"
#include "player/step.h"

namespace tarvina {

bool frmdshow::compartmentOpen() const {
    return !Picture2[0]->isHidden() && Picture2[1]->isHidden() && Picture2[2]->isHidden();
}

void frmdshow::keepCursorAt(int row) {
    // The cursor the advance goes on from, without a highlight: a second Delete takes out nothing
    // the user has not chosen.
    if (row < 0) {
        setListIndex(List1, -1);
    } else {
        List1->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    }
    List1->clearSelection();
    step([&] { setListIndex(List2, row); });
}

void frmdshow::removeEntries_Click() {
    QList<int> rows;
    for (const QListWidgetItem* item : List1->selectedItems()) rows.append(List1->row(item));
    if (rows.isEmpty()) return;
    std::sort(rows.begin(), rows.end());
    const int loaded = loadedRow();
    const bool loadedGoes = std::binary_search(rows.begin(), rows.end(), loaded);
    // The entries kept before the loaded one: the entry that followed it comes right after them.
    const int keptBeforeLoaded =
        loaded -
        static_cast<int>(std::lower_bound(rows.begin(), rows.end(), loaded) - rows.begin());
    const int firstGone = rows.front();
    // Runs of neighbouring rows at once, the last run first, so that the earlier rows stay put.
    for (qsizetype end = rows.size(); end > 0;) {
        qsizetype begin = end - 1;
        while (begin > 0 && rows[begin - 1] == rows[begin] - 1) --begin;
        const int first = rows[begin];
        const int count = static_cast<int>(end - begin);
        List1->model()->removeRows(first, count);
        List2->model()->removeRows(first, std::min(count, List2->count() - first));
        end = begin;
    }
    if (loadedGoes) {
        passOverLoadedEntry(keptBeforeLoaded - 1);
    } else if (loadedEntry_.isValid()) {
        keepCursorAt(loadedEntry_.row());
    } else if (List1->count() > 0) {
        // Nothing loaded: the next entry is chosen, so that Delete again takes it out.
        const int next = std::min(firstGone, List1->count() - 1);
        setListIndex(List1, next);
        step([&] { setListIndex(List2, next); });
    }
}

void frmdshow::passOverLoadedEntry(int cursor) {
    keepCursorAt(cursor);
    // The file is no longer the deck's: its playback ends as that of a file that could not be
    // loaded, with no elapsed time, so the next reel tick of a running deck takes the advance to
    // the entry that followed it.
    loadedEntry_ = QPersistentModelIndex();
    mediaControl.reset();
    basicAudio.reset();
    mediaPosition.reset();
    videoWindow.reset();
    videoStyle = 0;
    picVideoWindow->hide();
    txtelapse->clear();
    changed(DeckChange::Track);
}

void frmdshow::mirrorMove(int start, int end, int destination) {
    // List1 has moved rows start..end before destination; the paths go the same way.
    List2->model()->moveRows(QModelIndex(), start, end - start + 1, QModelIndex(), destination);
}

QString frmdshow::entryTip(int row) const {
    if (listFilling()) return {};  // asked only under the mouse, which has had it put in
    if (row < 0 || row >= List2->count()) return {};
    const QString location = List2->item(row)->text();
    if (isAddress(location)) return location;
    return QDir::toNativeSeparators(displayableName(location));
}

}  // namespace tarvina
