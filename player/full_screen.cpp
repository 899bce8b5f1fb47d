// Full-screen video with the thin control bar along the top, and the way back.

#include <utility>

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
    // Hidden while it changes, so the switch appears at once. The window stays mapped and only
    // its painting stops: an unmap and a map would wait on the window manager twice, and where
    // the compositor places the windows they would put the deck somewhere new when it comes back.
    setUpdatesEnabled(false);
    if (fullScreen != kFalse) {
        // Back to the deck's panel.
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
        // Full screen: over the area the maximized window has, below the bar.
        setMaximized(true);
        Check1->setChecked(false);
        fullScreen = kTrue;
        step([&] {
            control();
            videoWindow = mediaControl;
        });
        step([&] { video().SetTop(20); });
        fitVideoToWindow();
        step([&] { video().SetOwner(this); });
        Frame1->show();
        Frame1->raise();
        fitBarToWindow();
    }
    // Shown again once it has changed.
    setUpdatesEnabled(true);
}

// On a screen without panels the window is the screen: the video is its height less 25 and its
// width, the bar its width.
void frmdshow::fitVideoToWindow() {
    step([&] { video().SetHeight(height() - 25); });
    step([&] { video().SetWidth(width()); });
}

void frmdshow::fitBarToWindow() {
    step([&] { Frame1->resize(width(), Frame1->height()); });
    step([&] {
        // The bar's slider reaches the bar's right end (twips inside the bar).
        const int widthTwips = Frame1->width() * 15 - SliderBlue1[1]->x() * 15;
        SliderBlue1[1]->resize(px(widthTwips), SliderBlue1[1]->height());
    });
}

// The desktop may give the maximized window its final size only later (a window manager's or
// compositor's answer): full screen follows it.
void frmdshow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (restorePending_ && !isMaximized() && size() == normalGeometry_.size()) {
        restorePending_ = false;
        setFixedSize(size());
    }
    if (fullScreen == kFalse || !isMaximized()) return;
    fitVideoToWindow();
    fitBarToWindow();
}

// The play key's jolt: 10 twips to the right, which Timer5 takes back. A play while the deck
// still stands jolted pushes it no further, so that one tick brings it back to where it stood
// however many plays came within the timer's interval (a re-enabled timer starts its interval
// again, and each play moved it a pixel more).
void frmdshow::joltRight() {
    if (joltPixels_ != 0) return;
    const int before = x();
    setLeftTwips(leftTwips() + 10);
    joltPixels_ = x() - before;
}

// The tick takes back exactly what the jolt moved, in whole pixels, so nothing creeps. Leaving
// full screen already puts the deck back where it stood, and there the tick has nothing to undo.
void frmdshow::Timer5_Timer() {
    if (!isMaximized()) {
        if (joltPixels_ != 0) step([&] { move(x() - std::exchange(joltPixels_, 0), y()); });
        Timer5->SetEnabled(false);
    }
}

// The bar's buttons go on past an engine call that fails, like the deck's own keys.
void frmdshow::play_Click() {
    pausedByBar_ = false;
    step([&] { control().Run(); });
    step([&] { key(latchedKey).position(); });
    Timer2->SetEnabled(false);
    bvlWHEEL2_Change();
    bvlWHEEL3_Change();
    changed(DeckChange::Keys);
}

void frmdshow::pause_Click() {
    if (heldKey() == DeckKey::Play) {
        step([&] { control().Pause(); });
        step([&] { key(DeckKey::Play).position(); });
        pausedByBar_ = true;  // play stays the latched key; the desktop must still see a pause
    } else {
        Timer4->SetEnabled(true);
        pausedFlag = kTrue;
    }
    changed(DeckChange::Keys);
}

}  // namespace tarvina
