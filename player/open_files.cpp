// Adding files to the playlist through the multi-select open dialog, reached from the open
// cassette holder.

#include <QDir>

#include "player/frmdshow.h"
#include "player/step.h"

namespace tarvina {

void frmdshow::Picture2_Click(int16_t Index) {
    if (Index == 0)
        CommonDialog_OpenFile(QStringLiteral("*.mpg;*.avi;*.mov;*.wav;*.mp2;*.mp3;*.mpeg"));
}

void frmdshow::CommonDialog_OpenFile(QString patterns) {
    // 1. The dialog, modal to the window, opening in the process's current folder.
    OpenFileRequest request;
    request.owner = this;
    request.title = QStringLiteral("Ищем мультимедийные файлы");
    request.filterName = QStringLiteral("Media Files ");
    request.patterns = patterns;
    request.initialDir = QDir::currentPath();
    const auto selection = services_.fileDialog->openFiles(request);
    // 2. Cancel or failure: nothing changes.
    if (!selection || selection->names.isEmpty()) return;
    // 3-6. Each name in the dialog's order, appended to both lists.
    for (const QString& name : selection->names) {
        if (name.isEmpty()) break;
        List1->addItem(name);
        List2->addItem(selection->folder + "/" + name);
    }
    // 7. The first path of the whole playlist becomes the current file.
    setListIndex(List2, 0);
    currentFile = listText(List2);
}

}  // namespace tarvina
