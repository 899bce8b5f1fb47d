// The order of play the desktop's media controls may ask for beside the deck's own: a stop after
// the last entry, one entry over and over, and a shuffled round of the whole list.

#include <algorithm>

#include "player/frmdshow.h"
#include "player/step.h"

namespace tarvina {

void frmdshow::setLoopMode(LoopMode mode) {
    if (mode == loopMode) return;
    loopMode = mode;
    changed(DeckChange::Order);
}

void frmdshow::setShuffle(bool on) {
    if (on == shuffle) return;
    shuffle = on;
    shuffleOrder_.clear();  // a new round starts from the entry that plays
    changed(DeckChange::Order);
}

int frmdshow::nextShuffledEntry(bool wrap) {
    const int count = List1->count();
    if (count == 0) return -1;
    const int current = listIndex(List1);
    auto positionOf = [&](int row) {
        for (qsizetype i = 0; i < shuffleOrder_.size(); ++i) {
            if (shuffleOrder_[i].isValid() && shuffleOrder_[i].row() == row) return i;
        }
        return qsizetype{-1};
    };
    const auto newRound = [&] {
        // Every entry once, in a random order, the one that has just played first.
        std::vector<int> rows(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) rows[static_cast<size_t>(i)] = i;
        std::shuffle(rows.begin(), rows.end(), random_);
        if (current >= 0)
            std::iter_swap(rows.begin(), std::find(rows.begin(), rows.end(), current));
        shuffleOrder_.clear();
        for (int row : rows)
            shuffleOrder_.append(QPersistentModelIndex(List1->model()->index(row, 0)));
    };
    // Entries added or taken out since the round began: a round of the list as it is now.
    const auto valid = std::count_if(shuffleOrder_.begin(), shuffleOrder_.end(),
                                     [](const QPersistentModelIndex& i) { return i.isValid(); });
    if (valid != count || (current >= 0 && positionOf(current) < 0)) newRound();
    for (qsizetype i = positionOf(current) + 1; i < shuffleOrder_.size(); ++i) {
        if (shuffleOrder_[i].isValid()) return shuffleOrder_[i].row();
    }
    if (!wrap) return -1;
    newRound();
    // A list of one entry plays it again.
    return shuffleOrder_.size() > 1 ? shuffleOrder_[1].row() : shuffleOrder_[0].row();
}

bool frmdshow::pickNextInOrder() {
    const int count = List1->count();
    const int index = listIndex(List1);
    if (loopMode == LoopMode::Track && index >= 0) {
        // An entry that cannot be played is not tried again and again.
        if (failedLoads_ > 0) {
            failedLoads_ = 0;
            return false;
        }
        return true;  // the same entry, still selected
    }
    if (shuffle) {
        const int next = nextShuffledEntry(loopMode != LoopMode::None);
        if (next < 0) return false;
        step([&] { setListIndex(List1, next); });
        return true;
    }
    if (loopMode == LoopMode::None && index == count - 1) return false;
    step([&] { setListIndex(List1, index == count - 1 ? 0 : index + 1); });
    return true;
}

}  // namespace tarvina
