// The six piano keys: open the compartment, rewind, stop, play, fast forward and pause; the
// rewind stepping and the delayed release of the pause key.

#include "player/frmdshow.h"
#include "player/step.h"

namespace tarvina {

namespace {
uint8_t toByte(int16_t v) {
    if (v < 0 || v > 255) throw OverflowError("Overflow");
    return static_cast<uint8_t>(v);
}
}  // namespace

void frmdshow::pressKey(DeckKey which) {
    int16_t button = 1, shift = 0;
    float x = 0, y = 0;
    GUI_Button1_MouseDown(keyIndex(which), button, shift, x, y);
}

bool frmdshow::isPlaying() const {
    switch (heldKey()) {
        case DeckKey::Play:
            return !pausedByBar_;
        case DeckKey::Rewind:
        case DeckKey::Forward:
            return true;
        case DeckKey::Pause:
            return Timer6->Enabled();  // pause pressed again: the reels turn on
        default:
            return false;
    }
}

bool frmdshow::isPaused() const {
    return (heldKey() == DeckKey::Pause || heldKey() == DeckKey::Play) && !isPlaying();
}

void frmdshow::GUI_Button1_MouseDown(int16_t Index, int16_t&, int16_t&, float&, float&) {
    // The key handled last (the reels turn backwards after rewind); a bar pause waiting for play
    // is given up.
    pausedByBar_ = false;
    step([&] { lastKey = toByte(Index); });
    pausedFlag = kFalse;
    // What the key does.
    switch (static_cast<DeckKey>(Index)) {
        case DeckKey::Open:
            openCompartment();
            break;
        case DeckKey::Rewind:
            startRewind();
            break;
        case DeckKey::Stop:
            stopDeck();
            break;
        case DeckKey::Play:
            startPlay();
            break;
        case DeckKey::Forward:
            startFastForward();
            break;
        case DeckKey::Pause:
            pauseOrResume();
            break;
        default:
            break;  // no such key: nothing to do
    }
    // This key now counts as held down.
    if (pausedFlag == kFalse) step([&] { latchedKey = toByte(Index); });
    changed(DeckChange::Keys);
}

void frmdshow::releaseAllKeys() {
    for (int i = 0; i <= 5; ++i) step([&] { key(i).position(); });
}

// The lid opens (the holder follows after Timer3) and the other keys can be pressed.
void frmdshow::openCompartment() {
    step([&] { control().Stop(); });
    Picture2[2]->hide();
    Picture2[1]->show();
    Timer3->SetEnabled(true);
    step([&] { key(latchedKey).position(); });
    for (int i = 1; i <= 5; ++i) step([&] { key(i).SetEnabled(true); });
}

void frmdshow::startRewind() {
    releaseAllKeys();
    step([&] { control().Run(); });
    Timer6->SetInterval(50);
    Timer6->SetEnabled(true);
    Timer2->SetEnabled(true);
}

void frmdshow::stopDeck() {
    reelFrame = 1;
    step([&] { control().Stop(); });
    releaseAllKeys();
    Timer2->SetEnabled(false);
    bvlWHEEL2_Change();
    bvlWHEEL3_Change();
    Timer6->SetEnabled(false);
}

void frmdshow::startPlay() {
    Command2_Click();
    step([&] { control().Run(); });
    releaseAllKeys();
    Timer2->SetEnabled(false);
    bvlWHEEL2_Change();
    bvlWHEEL3_Change();
    step([&] { joltRight(); });
    Timer5->SetEnabled(true);
    Timer6->SetInterval(200);
    Timer6->SetEnabled(true);
}

// 2.2 times, 20 dB below normal play.
void frmdshow::startFastForward() {
    step([&] { key(latchedKey).position(); });
    step([&] { control().Run(); });
    step([&] { position().SetRate(2.2); });
    step([&] { audio().SetVolume(checked16(checked16(bvlWHEEL3->Value() * 100) - 7000)); });
    Timer6->SetEnabled(true);
    Timer6->SetInterval(50);
}

// Pauses a playing deck; pressed again while it holds the deck, resumes or pauses in turn.
void frmdshow::pauseOrResume() {
    if (heldKey() == DeckKey::Play) {
        step([&] { control().Pause(); });
        Timer6->SetEnabled(false);
    }
    if (heldKey() == DeckKey::Pause) {
        if (Timer6->Enabled()) {
            step([&] { control().Pause(); });
            Timer6->SetEnabled(false);
        } else {
            step([&] { control().Run(); });
            Timer6->SetEnabled(true);
        }
    }
}

void frmdshow::Timer2_Timer() {
    bool atStart = true;
    step([&] {
        const double p = position().CurrentPosition();
        atStart = !(p > 0.2);
    });
    if (!atStart) {
        step([&] { position().SetCurrentPosition(position().CurrentPosition() - 0.2); });
        return;
    }
    step([&] { position().SetCurrentPosition(0); });
    Timer2->SetEnabled(false);
    pressKey(DeckKey::Stop);
    Timer6->SetEnabled(false);
}

void frmdshow::Timer4_Timer() {
    if (pausedFlag != kFalse) step([&] { key(DeckKey::Pause).position(); });
    Timer4->SetEnabled(false);
}

}  // namespace tarvina
