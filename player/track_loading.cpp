// Loading a track: the double-click on a playlist entry, and LoadMedia, which renders the file in
// a fresh engine instance and places its video on the deck or across the screen.

#include "platform/addresses.h"
#include "player/frmdshow.h"
#include "player/step.h"

namespace tarvina {

void frmdshow::List1_DblClick() {
    // The path that belongs to the chosen name.
    step([&] { setListIndex(List2, listIndex(List1)); });
    // The cassette goes back in, over the playlist.
    Command2_Click();
    // The chosen path becomes the current file, and the play key can be pressed.
    currentFile = listText(List2);
    step([&] { key(DeckKey::Play).SetEnabled(true); });
    // The file, in a fresh engine instance.
    LoadMedia();
    // Play, and show the play key held down.
    pressKey(DeckKey::Play);
    step([&] { key(DeckKey::Play).position_MouseDown(); });
    // The video panel only for a file with video.
    picVideoWindow->setVisible(videoStyle != 0);
    // What was loaded, on the cassette's label; its entry in view in the list, and followed
    // through the list's edits.
    showLoadedOnLabel();
    loadedEntry_ = QPersistentModelIndex(List1->currentIndex());
    if (QListWidgetItem* item = List1->currentItem()) List1->scrollToItem(item);
}

void frmdshow::LoadMedia() {
    // The video reference still holds the previous instance until it is assigned below.
    mediaControl.reset();
    basicAudio.reset();
    mediaPosition.reset();
    // A fresh instance for the file.
    bool rendered = false;
    step([&] {
        control().RenderFile(currentFile);
        rendered = true;
    });
    // An address has not been reached yet: it counts once it plays, or fails (engine_events).
    if (!rendered) {
        ++failedLoads_;
    } else if (!isNetworkAddress(currentFile)) {
        failedLoads_ = 0;
    }
    watchEngine(rendered);
    step([&] { basicAudio = mediaControl; });
    // The volume wheel back to the volume last chosen.
    step([&] { bvlWHEEL3->SetValue(checked16(volumeValue)); });
    step([&] { bvlWHEEL3_Change(); });
    // The speed label reads normal speed again.
    lbl1->setText(QStringLiteral("100%"));
    lbl1->adjustSize();
    // This releases the previous instance: its playback ends here.
    step([&] { videoWindow = mediaControl; });
    // The window style, non-zero only for a file with video.
    videoStyle = 0;
    step([&] { video().SetWindowStyle(0x06000000); });
    step([&] { videoStyle = video().WindowStyle(); });
    // The video on the deck's panel, or across the screen below the control bar.
    step([&] { video().SetLeft(0); });
    step([&] { video().SetTop(0); });
    if (!isMaximized()) {
        step([&] { video().SetHeight(toInt32(picVideoWindow->height())); });
        step([&] { video().SetWidth(toInt32(picVideoWindow->width())); });
        step([&] { video().SetOwner(picVideoWindow); });
    } else {
        step([&] { video().SetTop(20); });
        fitVideoToWindow();
        step([&] { video().SetOwner(this); });
    }
    // Every file starts one second in, at normal rate.
    step([&] { mediaPosition = mediaControl; });
    step([&] { video().SetHideCursor(true); });
    step([&] { position().SetRate(1.0); });
    step([&] { position().SetCurrentPosition(1.0); });
    // The length, as text and as a clock.
    step([&] { txtlength->setText(elapsedText(position().Duration())); });
    step([&] {
        double duration = position().Duration();
        TimeOnly->setText(FormatHMS(duration));
    });
    // The elapsed text still belongs to the previous file; left there, a file whose length text
    // equals it (the same file listed twice) would be taken as finished at the first reel tick.
    // It gets the new file's position now, or nothing when the file could not be loaded, so
    // that such a file is passed over like one that has ended.
    txtelapse->clear();
    step([&] { txtelapse->setText(elapsedText(position().CurrentPosition())); });
    // Both bars shrink to 1 per cent (0 would leave them as they are).
    step([&] { SliderBlue1[0]->value(1); });
    step([&] { SliderBlue1[1]->value(1); });
    changed(DeckChange::Track);
}

}  // namespace tarvina
