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
#include "player/step.h"

namespace tarvina {

namespace {
constexpr int kNamesAtOnce = 2000;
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
    const PlaylistRead read = readPlaylistFile(path);
    setListIndex(target, -1);
    if (!read.error.isEmpty()) {
        startupProblems.append(
            QStringLiteral("Не удалось прочитать плейлист «%1»: %2. "
                           "Плейлист пуст.")
                .arg(QDir::toNativeSeparators(path), russianSystemError(read.error)));
    }
    // Appending item by item is slow for long lists; add them at once, then move the selection.
    // A line that is no text in the locale's encoding keeps its bytes in the path, so that it
    // plays and a save gives it back unchanged.
    target->addItems(read.paths);
    if (target->count() > 0) setListIndex(target, target->count() - 1);
    fileSystem = false;
}

void frmdshow::FillNames(QListWidget* paths, QListWidget* names) {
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

void frmdshow::SaveList(const QString& path, QListWidget* list) {
    QString error;
    if (!QFileInfo::exists(path)) error = createEmptyFile(path);
    if (error.isEmpty() && !listText(list).isEmpty()) {
        QList<QByteArray> lines;
        lines.reserve(list->count());
        for (int i = 0; i < list->count(); ++i) lines.append(fileNameBytes(list->item(i)->text()));
        error = writePlaylistFile(path, lines);
    }
    if (!error.isEmpty()) {
        services_.messages->show(
            this, MessageIcon::Warning, QStringLiteral("Тарвина-412"),
            QStringLiteral("Не удалось сохранить плейлист в «%1»: %2. "
                           "Прежний плейлист не тронут.")
                .arg(QDir::toNativeSeparators(path), russianSystemError(error)));
    }
}

void frmdshow::clear_Click() {
    List1->clear();
    List2->clear();
}

void frmdshow::SaveList2_Click() { SaveList(playlistPath(kPlaylistWriteName), List2); }

void frmdshow::List1_MouseDown(int16_t Button, int16_t, float X, float Y) {
    if (Button & 2) {
        Meny->exec(List1->viewport()->mapToGlobal(QPointF(X, Y).toPoint()));
    }
}

}  // namespace tarvina
