// The record key starts a sound recorder; pressing the deck or the closed cassette moves the
// title-less window.

#include "player/frmdshow.h"
#include "player/window_mover.h"

namespace tarvina {

namespace {
// The Windows recorder first, then the recorders a Linux desktop is likely to have.
const QStringList kRecorders = {
    QStringLiteral("sndrec32.exe"),   QStringLiteral("gnome-sound-recorder"),
    QStringLiteral("audio-recorder"), QStringLiteral("audacity"),
    QStringLiteral("kwave"),          QStringLiteral("qarecord"),
};
}  // namespace

void frmdshow::GUI_Button2_MouseDown(int16_t, int16_t, float, float) {
    for (const QString& program : kRecorders) {
        if (services_.launcher->start(program)) return;
    }
    services_.messages->show(
        this, MessageIcon::Information, QStringLiteral("Запись"),
        QStringLiteral("Не удалось запустить программу звукозаписи. Установите, например, "
                       "gnome-sound-recorder или audacity."));
}

void frmdshow::Picture1_MouseDown(int16_t, int16_t, float, float) { DragWindow(); }

void frmdshow::Picture2_MouseDown(int16_t Index, int16_t, int16_t, float, float) {
    if (Index == 2) DragWindow();
}

void frmdshow::DragWindow() {
    if (isMaximized()) return;
    mover_->begin(pressedAt_);
}

}  // namespace tarvina
