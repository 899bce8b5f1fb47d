// The playlist: two parallel lists (names shown in the compartment, full paths kept outside the
// window), read from the playlist file at start-up, saved and cleared on request.

#include <QCursor>
#include <QDir>
#include <QFileInfo>

#include "platform/file_names.h"
#include "platform/system_errors.h"
#include "player/frmdshow.h"
#include "player/late_names.h"
#include "player/playlist_file.h"
#include "player/playlist_fill.h"
#include "player/playlist_formats.h"
#include "player/step.h"

namespace tarvina {

namespace {
constexpr int kNamesAtOnce = 2000;
// A list of more entries than this goes into the lists after the window shows: decoding its
// lines and putting in its items takes longer than the rest of the start-up.
constexpr int kEntriesAtOnce = 10000;

bool moreLinesThan(PlaylistLines lines, int count) {
    for (int i = 0; i <= count; ++i) {
        if (!lines.next()) return false;
    }
    return true;
}
}  // namespace

int listIndex(const QListWidget* list) { return list->currentRow(); }

void setListIndex(QListWidget* list, int index) {
    if (index < -1 || index >= list->count()) throw std::out_of_range("invalid list index");
    if (index == -1) {
        list->setCurrentRow(-1);
        list->clearSelection();
    } else {
        list->setCurrentRow(index);
    }
}

QString listText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}

void frmdshow::LoadList(const QString& path, QListWidget* target) {
    completeListFill();  // what is still to come goes before what is read now
    PlaylistContent content = readPlaylistContent(path);
    setListIndex(target, -1);
    if (!content.error.isEmpty()) {
        startupProblems.append(
            QStringLiteral("Не удалось прочитать плейлист «%1»: %2. "
                           "Плейлист пуст.")
                .arg(QDir::toNativeSeparators(path), russianSystemError(content.error)));
    }
    // A line that is no text in the locale's encoding keeps its bytes in the path, so that it
    // plays and a save gives it back unchanged.
    PlaylistLines lines(std::move(content.data));
    if (moreLinesThan(lines, kEntriesAtOnce)) {
        // A long list's lines are decoded as they go in; the selection ends on the last entry
        // once they all are.
        if (!listFill_) listFill_ = new PlaylistFill(this, this);
        listFill_->hold(target, std::move(lines), [this, target](const QStringList& entries) {
            if (target->count() > 0) setListIndex(target, target->count() - 1);
            if (target == List2) savedPaths_ = entries;
        });
        fileSystem = false;
        return;
    }
    QStringList paths;
    while (const std::optional<QByteArrayView> line = lines.next()) {
        paths.append(fileNameFromBytes(*line));
    }
    // Appending item by item is slow for long lists; add them at once, then move the selection.
    target->addItems(paths);
    if (target->count() > 0) setListIndex(target, target->count() - 1);
    fileSystem = false;
    // What the file holds: the list counts as changed only once it differs from this.
    if (target == List2) savedPaths_ = paths;
}

void frmdshow::FillNames(QListWidget* paths, QListWidget* names) {
    if (listFill_ && listFill_->holds(paths)) {
        // Still to come: each entry gets its place in the names beside it, and once all are in,
        // the names are looked up as for any long list.
        const int firstRow = paths->count();
        listFill_->alsoPlaces(names, [this, paths, names, firstRow] {
            QStringList all;
            all.reserve(paths->count() - firstRow);
            for (int i = firstRow; i < paths->count(); ++i) all.append(paths->item(i)->text());
            if (!lateNames) lateNames = new LateNames(this);
            lateNames->fillPlaces(all, names, names->count() - static_cast<int>(all.size()));
            setListIndex(paths, paths->count() - 1);
        });
        return;
    }
    completeListFill();
    // A long list shows at once: its names are looked up on a thread and put in as they come,
    // every entry in both lists from the start. Looking up a short one takes no time to see.
    if (paths->count() > kNamesAtOnce) {
        QStringList all;
        all.reserve(paths->count());
        for (int i = 0; i < paths->count(); ++i) all.append(paths->item(i)->text());
        if (!lateNames) lateNames = new LateNames(this);
        lateNames->fill(all, names);
        setListIndex(paths, paths->count() - 1);
        return;
    }
    QStringList found;
    found.reserve(paths->count());
    for (int i = 0; i < paths->count(); ++i) found.append(displayName(paths->item(i)->text()));
    names->addItems(found);
    if (paths->count() > 0) setListIndex(paths, paths->count() - 1);
}

void frmdshow::completeListFill() const {
    if (listFill_) listFill_->finish();
}

bool frmdshow::listFilling() const { return listFill_ && listFill_->pending(); }

void frmdshow::SaveList(const QString& path, QListWidget* list) {
    bool written = false;
    if (const QString error = writeList(path, list, written); !error.isEmpty()) {
        warnSaveFailed(path, error);
    }
}

QString frmdshow::writeList(const QString& path, QListWidget* list, bool& written) {
    completeListFill();  // never a part of the list
    written = false;
    QString error;
    if (!QFileInfo::exists(path)) error = createEmptyFile(path);
    if (error.isEmpty() && !listText(list).isEmpty()) {
        QList<QByteArray> lines;
        lines.reserve(list->count());
        for (int i = 0; i < list->count(); ++i) lines.append(fileNameBytes(list->item(i)->text()));
        error = writePlaylistFile(path, lines);
        written = error.isEmpty();
    }
    return error;
}

void frmdshow::warnSaveFailed(const QString& path, const QString& error) {
    services_.messages->show(this, MessageIcon::Warning, QStringLiteral("Тарвина-412"),
                             QStringLiteral("Не удалось сохранить плейлист в «%1»: %2. "
                                            "Прежний плейлист не тронут.")
                                 .arg(QDir::toNativeSeparators(path), russianSystemError(error)));
}

void frmdshow::clear_Click() {
    List1->clear();
    List2->clear();
}

void frmdshow::SaveList2_Click() { storePlaylist(); }

bool frmdshow::storePlaylist() {
    const QString path = playlistPath(kPlaylistWriteName);
    bool written = false;
    if (const QString error = writeList(path, List2, written); !error.isEmpty()) {
        warnSaveFailed(path, error);
        return false;
    }
    if (written) savedPaths_ = playlistPaths();
    return true;
}

QStringList frmdshow::playlistPaths() const {
    completeListFill();
    QStringList paths;
    paths.reserve(List2->count());
    for (int i = 0; i < List2->count(); ++i) paths.append(List2->item(i)->text());
    return paths;
}

bool frmdshow::playlistChanged() const {
    completeListFill();  // what is still coming is no change
    if (List2->count() != savedPaths_.size()) return true;
    for (int i = 0; i < List2->count(); ++i) {
        if (List2->item(i)->text() != savedPaths_[i]) return true;
    }
    return false;
}

bool frmdshow::mayClose() {
    // An emptied list is not asked about: saving it would leave the file as it is.
    if (asking_) return false;
    completeListFill();
    if (List2->count() == 0 || !playlistChanged()) return true;
    asking_ = true;
    const Answer answer = services_.questions->ask(
        this, QStringLiteral("Тарвина-412"), QStringLiteral("Сохранить изменения в PlayList?"));
    asking_ = false;
    switch (answer) {
        case Answer::Yes:
            // A save writes the list only from a selected entry; the answer was to write it.
            if (listText(List2).isEmpty()) step([&] { setListIndex(List2, 0); });
            return storePlaylist();  // a failed save keeps the deck open, the list in it
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

void frmdshow::saveListAs_Click() {
    SaveFileRequest request;
    request.owner = this;
    request.title = QStringLiteral("Сохранить PlayList как");
    request.filter = QStringLiteral("Плейлист M3U8 (*.m3u8)");
    request.suffix = QStringLiteral("m3u8");
    request.initialPath = QDir::currentPath() + QStringLiteral("/PlayList.m3u8");
    const auto path = services_.fileDialog->saveFile(request);
    if (!path) return;
    QList<PlaylistEntry> entries;
    entries.reserve(List2->count());
    for (int i = 0; i < List2->count(); ++i) {
        const QString shown = i < List1->count() ? List1->item(i)->text() : QString();
        entries.append({List2->item(i)->text(), shown});
    }
    if (const QString error = writeFileChecked(*path, writeM3u8(entries)); !error.isEmpty()) {
        warnSaveFailed(*path, error);
    }
}

void frmdshow::tellProblems(const QStringList& problems) {
    if (problems.isEmpty()) return;
    // Without waiting for the user: a request from the desktop's bus is answered at once, and a
    // drop is finished, while the box is read.
    services_.messages->tell(this, MessageIcon::Warning, QStringLiteral("Тарвина-412"),
                             problems.join(QStringLiteral("\n")));
}

void frmdshow::List1_MouseDown(int16_t Button, int16_t, float X, float Y) {
    if (Button & 2) {
        Meny->exec(List1->viewport()->mapToGlobal(QPointF(X, Y).toPoint()));
    }
}

}  // namespace tarvina
