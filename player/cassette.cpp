// The cassette window: closed cassette, lid half open, open holder over the playlist; the reels
// turning while the deck runs; and the advance to the next entry when a file ends.

#include "player/frmdshow.h"
#include "player/step.h"

namespace tarvina {

void frmdshow::Command2_Click() {
    Picture2[2]->show();
    Picture2[1]->hide();
    Picture2[0]->hide();
}

void frmdshow::Timer3_Timer() {
    Picture2[1]->hide();
    Picture2[0]->show();
    Timer3->SetEnabled(false);
    // The list opens on the entry that plays.
    if (loadedEntry_.isValid()) List1->scrollTo(loadedEntry_);
}

void frmdshow::Timer6_Timer() {
    // The file has ended when its elapsed text equals its length text, or when there is no
    // elapsed text to compare (nothing loaded).
    auto reachedLength = [&] {
        const auto length = localeNumber(txtlength->text());
        const auto elapsed = localeNumber(txtelapse->text());
        if (!length || !elapsed) throw std::invalid_argument("not a number");
        return *length - *elapsed == 0.0;
    };
    // A stream has no length to compare with: it has ended when the engine has said so.
    const bool ended = loadedTrack.stream ? loadedTrack.ended : condition(reachedLength, true);
    if (!ended) {
        auto bringForward = [&](int frame) {
            if (frame < 1 || frame > 3) throw std::out_of_range("no such reel picture");
            Image1[static_cast<size_t>(frame)]->raise();
        };
        if (lastKey == keyIndex(DeckKey::Rewind)) {
            // Rewinding, the reels turn backwards: 3, 2, 1, 3, ...
            if (reelFrame == 0) reelFrame = 3;
            step([&] { bringForward(reelFrame); });
            reelFrame = static_cast<uint8_t>(reelFrame - 1);
        } else {
            // Otherwise forwards: 1, 2, 3, 1, ...
            if (reelFrame == 4) reelFrame = 1;
            step([&] { bringForward(reelFrame); });
            reelFrame = static_cast<uint8_t>(reelFrame + 1);
        }
        return;
    }
    // At the end: the stop key, the next entry (after the last, the first), and play it.
    pressKey(DeckKey::Stop);
    // Unless a whole round of the playlist has been tried and none of it could be loaded: then
    // the deck stays stopped, as after the stop key, rather than load the same files for ever.
    if (failedLoads_ > 0 && failedLoads_ >= List1->count()) {
        failedLoads_ = 0;
        return;
    }
    if (loopMode == LoopMode::Playlist && !shuffle) {
        step([&] {
            const int index = listIndex(List1);
            setListIndex(List1, index == List1->count() - 1 ? 0 : index + 1);
        });
    } else if (!pickNextInOrder()) {
        return;  // the order the desktop asked for ends here: the deck stays stopped
    }
    step([&] { setListIndex(List2, listIndex(List1)); });
    List1_DblClick();
}

}  // namespace tarvina
