// The desktop's open dialog opened and cancelled many times, as a long session does: the heap in
// use grows per opening by no more than a plain modal dialog's does, the baseline in the same run.
//
//   QT_QPA_PLATFORM=offscreen file_dialog_bench [OPENINGS]
#include <malloc.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/desktop.h"

using namespace tarvina;

namespace {

size_t heapInUse() { return mallinfo2().uordblks; }

// Heap growth per opening, in bytes, from the 20th opening to the last.
double growthPerOpening(int openings, const std::function<void()>& open) {
    size_t atWarm = 0;
    for (int i = 1; i <= openings; ++i) {
        // Closes the dialog once it has had the time to list its folder, as a user's would.
        QTimer::singleShot(50, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->reject();
            }
        });
        open();
        QCoreApplication::processEvents();
        if (i == 20) atWarm = heapInUse();
    }
    return (static_cast<double>(heapInUse()) - static_cast<double>(atWarm)) / (openings - 20);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int openings = argc > 1 ? std::max(40, std::atoi(argv[1])) : 300;
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    OpenFileRequest request;
    request.owner = &owner;
    request.title = QStringLiteral("Ищем мультимедийные файлы");
    request.filterName = QStringLiteral("Media Files ");
    request.patterns = QStringLiteral("*.mp3;*.wav");
    request.initialDir = QStringLiteral("/tmp");

    QDialog plain(&owner);
    const double base = growthPerOpening(openings, [&] { plain.exec(); });
    const double files =
        growthPerOpening(openings, [&] { (void)desktopFileDialog().openFiles(request); });
    std::printf("open dialog, %d openings: heap growth %.0f bytes per opening; plain dialog %.0f\n",
                openings, files, base);
    std::printf("RATIO growth per opening / plain dialog's (target about 1): %.1f\n",
                base > 0 ? files / base : 0.0);
    return 0;
}
