// What the engine reports while a track plays: its end, a failure, its tags (a station's title
// as it changes), a length that becomes known, and an address filling up. The Parts' own end
// test stays what ends a file; a stream, which has no length to compare, ends when the engine
// says so.

#include "platform/addresses.h"
#include "player/cover_art.h"
#include "player/frmdshow.h"
#include "player/step.h"

namespace tarvina {

void frmdshow::watchEngine(bool rendered) {
    loadedTrack = {};
    if (!coverArt) {
        coverArt = new CoverArt(this);
        coverArt->onFound = [this](const QString& url) {
            loadedTrack.artUrl = url;
            changed(DeckChange::Tags);
        };
    }
    coverArt->forget();
    if (!rendered || !mediaControl) return;
    // Only the instance now loaded is heard: one dropped meanwhile never reaches the window.
    MediaEngine* engine = mediaControl.get();
    auto current = [this, engine] { return mediaControl.get() == engine; };
    MediaEvents events;
    events.ended = [this, current] {
        if (current()) trackEnded();
    };
    events.error = [this, current](const QString& why) {
        if (current()) playingFailed(why);
    };
    events.tags = [this, current](const MediaTags& now) {
        if (current()) tagsChanged(now);
    };
    events.durationChanged = [this, current](double seconds) {
        if (current()) lengthKnown(seconds);
    };
    events.buffering = [this, current](int percent) {
        if (current()) buffered(percent);
    };
    engine->SetEvents(std::move(events));
    loadedTrack.tags = engine->Tags();
    loadedTrack.stream = engine->IsStream();
    coverArt->find(currentFile, loadedTrack.tags.picture);
}

QString frmdshow::labelName() const {
    const MediaTags& tags = loadedTrack.tags;
    if (tags.title.isEmpty()) return loadedEntryName();
    return tags.artist.isEmpty() ? tags.title : tags.artist + QStringLiteral(" — ") + tags.title;
}

void frmdshow::trackEnded() {
    loadedTrack.ended = true;
    // A file's end is the Parts' own: its position reads its length. A stream that ends has
    // broken off (a radio station does not end).
    if (loadedTrack.stream) cassetteLabel->setUnplayable(labelName());
}

void frmdshow::playingFailed(const QString& why) {
    loadedTrack.ended = true;
    // An address that never began counts as an entry that could not be loaded: a playlist of
    // stations that are all off the air stops after one round.
    if (!loadedTrack.started && isNetworkAddress(currentFile)) ++failedLoads_;
    cassetteLabel->setUnplayable(labelName());
    Q_UNUSED(why);  // the engine has told it on the console; the label says it plainly
}

void frmdshow::tagsChanged(const MediaTags& now) {
    const bool newPicture = now.picture != loadedTrack.tags.picture;
    loadedTrack.tags = now;
    if (!loadedTrack.ended) cassetteLabel->setName(labelName());
    if (newPicture) coverArt->find(currentFile, now.picture);
    changed(DeckChange::Tags);
}

// A file on a server: its length once the server has told its size. From now on it is a file
// like any other, and the Parts' end test applies.
void frmdshow::lengthKnown(double seconds) {
    loadedTrack.stream = false;
    txtlength->setText(elapsedText(seconds));
    double shown = seconds;
    TimeOnly->setText(FormatHMS(shown));
    showTapeCounter();
    changed(DeckChange::Tags);
}

void frmdshow::buffered(int percent) {
    if (percent < 100 || loadedTrack.started) return;
    loadedTrack.started = true;
    failedLoads_ = 0;
}

}  // namespace tarvina
