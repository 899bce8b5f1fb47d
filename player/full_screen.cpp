// Full-screen video with the thin control bar along the top, and the way back.

#include "player/frmdshow.h"
#include "player/step.h"

namespace tarvina {

// Full screen is offered only for a file with video; the way back stays open whatever is loaded,
// or a sound-only track reached by the auto-advance would leave the deck stuck full screen.
void frmdshow::Command1_Click() {
    if (videoStyle != 0 || fullScreen != kFalse) WindowState_Click();
}

void frmdshow::Picture3_Click(int16_t) {
    if (videoStyle != 0 || fullScreen != kFalse) WindowState_Click();
}

void frmdshow::WindowState_Click() {
    const ScreenMetrics& screen = *services_.screen;
    const auto screenWidth = [&] {
        return toInt32(static_cast<double>(screen.widthTwips()) / screen.twipsPerPixelX());
    };
    // 1. Hidden while it changes, so the switch appears at once.
    hide();
    if (fullScreen != kFalse) {
        // 2. Back to the deck's panel.
        step([&] { video().SetTop(0); });
        Frame1->hide();
        step([&] { video().SetHeight(toInt32(picVideoWindow->height())); });
        step([&] { video().SetWidth(toInt32(picVideoWindow->width())); });
        step([&] { video().SetOwner(picVideoWindow); });
        fullScreen = kFalse;
        Check1->setChecked(true);
        setMaximized(false);
        Timer5->SetEnabled(true);
    } else {
        // 3. Over the whole screen, below the bar.
        setMaximized(true);
        Check1->setChecked(false);
        fullScreen = kTrue;
        step([&] {
            control();
            videoWindow = mediaControl;
        });
        step([&] { video().SetTop(20); });
        step([&] {
            video().SetHeight(
                toInt32(static_cast<double>(screen.heightTwips()) / screen.twipsPerPixelY() - 25));
        });
        step([&] { video().SetWidth(screenWidth()); });
        step([&] { video().SetOwner(this); });
        step([&] { Frame1->resize(screenWidth(), Frame1->height()); });
        Frame1->show();
        Frame1->raise();
        step([&] {
            // The bar's slider reaches the bar's right end (twips inside the bar).
            const int widthTwips = Frame1->width() * 15 - SliderBlue1[1]->x() * 15;
            SliderBlue1[1]->resize(px(widthTwips), SliderBlue1[1]->height());
        });
    }
    // 4.
    show();
}

void frmdshow::Timer5_Timer() {
    if (!isMaximized()) {
        setLeftTwips(leftTwips() - 10);
        Timer5->SetEnabled(false);
    }
}

// The bar's buttons go on past an engine call that fails, like the deck's own keys.
void frmdshow::play_Click() {
    step([&] { control().Run(); });
    step([&] { key(latchedKey).position(); });
    Timer2->SetEnabled(false);
    bvlWHEEL2_Change();
    bvlWHEEL3_Change();
    changed(DeckChange::Keys);
}

void frmdshow::pause_Click() {
    if (latchedKey == 3) {
        step([&] { control().Pause(); });
        step([&] { key(3).position(); });
    } else {
        Timer4->SetEnabled(true);
        pausedFlag = kTrue;
    }
    changed(DeckChange::Keys);
}

}  // namespace tarvina
