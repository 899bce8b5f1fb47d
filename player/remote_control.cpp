#include "player/remote_control.h"

#include <QFileInfo>

#include "player/frmdshow.h"

namespace tarvina {

void RemoteControl::appendFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    for (const QString& path : paths) {
        deck_.List1->addItem(QFileInfo(path).fileName());
        deck_.List2->addItem(path);
    }
    // As the dialog leaves it: the first path of the whole playlist is the current file.
    setListIndex(deck_.List2, 0);
    deck_.currentFile = listText(deck_.List2);
}

void RemoteControl::openFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    const int first = deck_.List1->count();
    appendFiles(paths);
    setListIndex(deck_.List1, first);
    deck_.List1_DblClick();
}

}  // namespace tarvina
