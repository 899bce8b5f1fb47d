// The deck's own display: the name of what is loaded on the cassette's label, the tape counter
// beside the compartment, the level meter's needle and the mains lamp. None of it changes what
// the window does; it shows it.

#include <algorithm>

#include "assets/art.h"
#include "assets/artwork.h"
#include "controls/deck_display/vu_scale.h"
#include "platform/repaint_pacer.h"
#include "player/frmdshow.h"
#include "player/step.h"

namespace tarvina {

namespace {
// The needle's frames: it runs only while the deck runs and until it has come to rest, and slows
// down while the needle stands still (a steady tone, a pause in the sound) to save wake-ups. Each
// frame is a repaint of the window, the costliest thing the deck does while it plays; about ten
// a second (two to a step of the reels) show a 300 ms swing in three steps.
constexpr int kLevelFrameMs = 100;
constexpr int kLevelCalmFrameMs = 150;
constexpr int kCalmAfterFrames = 6;

QRect logical(const QRectF& r) { return r.toAlignedRect(); }
}  // namespace

void frmdshow::buildDeckDisplay() {
    QWidget* deck = Picture1;
    const double ratio = devicePixelRatioF();

    powerLamp = new PictureBox(deck);
    powerLamp->setGeometry(logical(art::kLampRect));
    powerLamp->setPicture(loadArtwork(QStringLiteral("lamp_lit"), ratio));
    powerLamp->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Inside the frame that outlines the meter, so that the frame stays whole.
    levelNeedle = new VuNeedle(deck);
    const QRect face = logical(art::kMeterFaceRect);
    levelNeedle->setGeometry(face.adjusted(2, 2, -2, -2));
    levelNeedle->setFaceOrigin(QPointF(-2, -2));
    levelNeedle->setBackdrop(Picture1->picture(), levelNeedle->pos());

    tapeCounter = new TapeCounter(deck);
    tapeCounter->setGeometry(logical(art::kCounterRect));
    tapeCounter->setDrums(loadArtwork(QStringLiteral("counter_drums"), ratio));
    // In the compartment, so under the open holder when that is shown.
    tapeCounter->stackUnder(Picture2[0]);

    cassetteLabel = new CassetteLabel(Picture2[2]);
    cassetteLabel->setGeometry(logical(art::kLabelWritingRect));

    levelMeter = new Timer(kLevelFrameMs, false, this);
    levelMeter->onTimer = [this] { levelMeterTick(); };
    // While the needle moves, the deck's other changes (a bar, the counter) are painted with its
    // frames rather than each on its own.
    repaintPacer = new RepaintPacer(this);
}

void frmdshow::showLoadedOnLabel() {
    if (currentFile.isEmpty()) {
        cassetteLabel->setName(QString());
        return;
    }
    const QString name = labelName();
    const bool playable = condition([&] { return position().Duration() >= 0; }, false);
    if (playable) {
        cassetteLabel->setName(name);
        showTapeCounter();  // at once, not at the next readout
    } else {
        cassetteLabel->setUnplayable(name);
        tapeCounter->setTime(0, 0);
    }
}

void frmdshow::showTapeCounter() {
    step([&] { tapeCounter->setTime(position().CurrentPosition(), position().Duration()); });
}

// Not while the video covers the deck in full screen: nobody sees the needle then. Called at each
// step of the reels: the needle's frame is drawn with it, so that both reach the screen in one
// flush, and the needle's own frames start afresh from there to fall between the steps.
void frmdshow::wakeLevelMeter() {
    if (fullScreen != kFalse) return;
    if (levelMeter->Enabled()) {
        levelMeterFrame(true);
        return;
    }
    levelClock_.start();
    stillFrames_ = 0;
    levelMeter->SetInterval(levelFrameMs());
    levelMeter->SetEnabled(true);
    repaintPacer->setPacing(true);
    repaintPacer->frame();  // this step of the reels
}

void frmdshow::levelMeterTick() { levelMeterFrame(false); }

// While the reels turn, their step in equal parts, each a little long so that the last part gives
// way to the step itself (coarse timers fire up to 5 % early or late); fast forward's quick steps
// carry every frame.
int frmdshow::levelFrameMs() const {
    if (!Timer6->Enabled()) return kLevelFrameMs;
    const int reelStep = Timer6->Interval();
    const int parts = std::max(1, (reelStep + kLevelFrameMs / 2) / kLevelFrameMs);
    return (reelStep + reelStep / 10) / parts + 1;
}

void frmdshow::levelMeterFrame(bool withReels) {
    const double heard = basicAudio ? basicAudio->CurrentLevel() : 0.0;
    const double dt = static_cast<double>(levelClock_.restart()) / 1000.0;
    levelBallistics_.step(vu::swingForLevel(heard), dt);
    const bool moved = levelNeedle->setSwing(levelBallistics_.swing());
    if ((!Timer6->Enabled() && levelBallistics_.atRest()) || fullScreen != kFalse) {
        levelMeter->SetEnabled(false);
        repaintPacer->setPacing(false);
        return;
    }
    repaintPacer->frame();
    stillFrames_ = moved ? 0 : stillFrames_ + 1;
    const int interval = stillFrames_ >= kCalmAfterFrames ? kLevelCalmFrameMs : levelFrameMs();
    if (withReels || levelMeter->Interval() != interval) levelMeter->SetInterval(interval);
}

}  // namespace tarvina
