// The volume, speed and balance wheels pass their values to the engine and the readouts.

#include "player/frmdshow.h"
#include "player/step.h"

namespace tarvina {

void frmdshow::bvlWHEEL1_Change() {
    step([&] { audio().SetBalance(checked16(bvlWHEEL1->Value() * 500)); });
}

void frmdshow::bvlWHEEL2_Change() {
    step([&] {
        lbl1->setText(QString::number(bvlWHEEL2->Value() * 10) + "%");
        lbl1->adjustSize();
    });
    step([&] { position().SetRate(bvlWHEEL2->Value() / 10.0); });
    changed(DeckChange::Wheels);
}

void frmdshow::bvlWHEEL3_Change() {
    step([&] { audio().SetVolume(checked16(checked16(bvlWHEEL3->Value() * 100) - 5000)); });
    step([&] { volumeValue = bvlWHEEL3->Value(); });
    step([&] {
        LbWav->setText(QString::number(bvlWHEEL3->Value() * 2) + "%");
        LbWav->adjustSize();
    });
    changed(DeckChange::Wheels);
}

}  // namespace tarvina
