#include "player/remote_control.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/addresses.h"
#include "platform/file_names.h"
#include "platform/media/media_kinds.h"
#include "player/command_line.h"
#include "player/frmdshow.h"
#include "player/step.h"

namespace tarvina {

namespace {
// The volume and speed wheels' ranges: volume 1..50 (full at 50), speed 1..20 in tenths.
constexpr int kVolumeSteps = 50, kRateSteps = 10;
}  // namespace

RemoteControl::RemoteControl(frmdshow& deck, MessageService& messages)
    : deck_(deck), messages_(messages) {
    deck_.onChange = [this](DeckChange what) { deckChanged(what); };
    // The playlist decides whether there is a next entry to go to.
    const QAbstractItemModel* model = deck_.List1->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { pushState(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { pushState(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { pushState(); });
}

RemoteControl::~RemoteControl() { deck_.onChange = nullptr; }

void RemoteControl::appendFiles(const QStringList& paths) {
    if (!paths.isEmpty()) deck_.appendToPlaylist(paths);
}

void RemoteControl::openFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    deck_.completeListFill();  // they go after the whole list
    const int first = deck_.List1->count();
    appendFiles(paths);
    if (deck_.List1->count() == first) return;  // a playlist with nothing to add
    setListIndex(deck_.List1, first);
    playEntry();
}

void RemoteControl::playEntry() {
    // Under the mouse an entry is played only after key 0 has opened the compartment and so
    // enabled the other keys; played from outside, the keys must work all the same.
    for (DeckKey k :
         {DeckKey::Rewind, DeckKey::Stop, DeckKey::Play, DeckKey::Forward, DeckKey::Pause})
        step([&] { deck_.keyButton(k).SetEnabled(true); });
    deck_.List1_DblClick();
}

void RemoteControl::handOver(const QStringList& files, const QStringList& unreadable) {
    raise();
    openFiles(files);
    if (const QString problem = unreadableMessage(unreadable); !problem.isEmpty()) {
        messages_.tell(&deck_, MessageIcon::Warning, QStringLiteral("Тарвина-412"), problem);
    }
}

bool RemoteControl::playing() const { return deck_.isPlaying(); }

bool RemoteControl::paused() const { return deck_.isPaused(); }

void RemoteControl::play() {
    if (deck_.heldKey() == DeckKey::Play && deck_.pausedByBar()) {
        deck_.play_Click();  // held by the full-screen bar's pause: its play goes on
        return;
    }
    if (deck_.heldKey() == DeckKey::Play || (deck_.heldKey() == DeckKey::Pause && playing()))
        return;
    if (paused() && deck_.hasTrack()) {
        // The pause key pressed again resumes, and springs up as it does under the mouse.
        deck_.pressKey(DeckKey::Pause);
        step([&] { deck_.keyButton(DeckKey::Pause).position(); });
        return;
    }
    if (!deck_.hasTrack()) {
        playSelected();
        return;
    }
    deck_.pressKey(DeckKey::Play);
    step([&] { deck_.keyButton(DeckKey::Play).position_MouseDown(); });
}

void RemoteControl::playSelected() {
    if (deck_.List1->count() == 0) return;
    if (listIndex(deck_.List1) < 0) setListIndex(deck_.List1, 0);
    playEntry();
}

void RemoteControl::pause() {
    if (!playing()) return;
    // While winding the first press only makes pause the held key; the second pauses.
    if (deck_.isWinding()) deck_.pressKey(DeckKey::Pause);
    deck_.pressKey(DeckKey::Pause);
    step([&] { deck_.keyButton(DeckKey::Pause).position_MouseDown(); });
}

void RemoteControl::playPause() {
    if (playing()) {
        pause();
    } else {
        play();
    }
}

void RemoteControl::stop() { deck_.pressKey(DeckKey::Stop); }

void RemoteControl::advance(int by) {
    const int count = deck_.List1->count();
    if (count == 0) return;
    deck_.pressKey(DeckKey::Stop);
    const int index = listIndex(deck_.List1);
    int target = index + by;
    if (by > 0 && index == count - 1) target = 0;
    if (by < 0 && index <= 0) target = count - 1;
    if (by > 0 && deck_.shuffle) target = std::max(deck_.nextShuffledEntry(true), 0);
    setListIndex(deck_.List1, target);
    playEntry();
}

void RemoteControl::next() { advance(+1); }
void RemoteControl::previous() { advance(-1); }

double RemoteControl::position() const {
    double seconds = 0;
    if (deck_.hasTrack()) step([&] { seconds = deck_.mediaPosition->CurrentPosition(); });
    return seconds;
}

double RemoteControl::length() const {
    double seconds = 0;
    if (deck_.hasTrack()) step([&] { seconds = deck_.mediaPosition->Duration(); });
    return seconds;
}

void RemoteControl::seekTo(double seconds) {
    if (!deck_.hasTrack() || length() <= 0) return;
    const double target = std::clamp(seconds, 0.0, length());
    step([&] { deck_.mediaPosition->SetCurrentPosition(target); });
    // The readouts and bars show the new place now rather than at the next half second.
    deck_.Timer1_Timer();
    deck_.changed(DeckChange::Position);
}

void RemoteControl::seekBy(double seconds) { seekTo(position() + seconds); }

void RemoteControl::seekFromBus(qint64 offsetUs) {
    const double target = position() + static_cast<double>(offsetUs) / 1e6;
    // Past the end is the next track, as the bus's clients expect.
    if (target > length() && length() > 0) {
        next();
    } else {
        seekTo(std::max(target, 0.0));
    }
}

void RemoteControl::setPositionFromBus(const QString& trackId, qint64 positionUs) {
    // Meant for another track (one the deck has since left), or outside this one: ignored.
    const double seconds = static_cast<double>(positionUs) / 1e6;
    if (trackId != state().trackId || seconds < 0 || seconds > length()) return;
    seekTo(seconds);
}

namespace {
// A wheel's step for a value from outside: clamped while still a double, since rounding an
// infinity or 1e308 to an integer overflows; NaN names no step at all.
std::optional<int16_t> wheelStep(double value, int steps, int lowest, int highest) {
    if (std::isnan(value)) return std::nullopt;
    const double scaled = std::clamp(value * steps, double(lowest), double(highest));
    return static_cast<int16_t>(std::lround(scaled));
}
}  // namespace

void RemoteControl::setVolume(double share) {
    const std::optional<int16_t> value = wheelStep(share, kVolumeSteps, 1, kVolumeSteps);
    if (!value) return;
    // Assigning turns the wheel (its Change on the way) and stores the value; its handler then
    // gives the engine and the readout that exact value, as loading a track does.
    step([&] { deck_.bvlWHEEL3->SetValue(*value); });
    deck_.bvlWHEEL3_Change();
}

void RemoteControl::setRate(double rate) {
    const std::optional<int16_t> value = wheelStep(rate, kRateSteps, 1, 2 * kRateSteps);
    if (!value) return;
    step([&] { deck_.bvlWHEEL2->SetValue(*value); });
    deck_.bvlWHEEL2_Change();
}

void RemoteControl::raise() {
    deck_.setWindowState(deck_.windowState() & ~Qt::WindowMinimized);
    deck_.show();
    deck_.raise();
    deck_.activateWindow();
}

// Nothing from the bus waits for the user: the deck closes without the question of its red cross.
void RemoteControl::quit() { deck_.closeWithoutAsking(); }

void RemoteControl::deckChanged(DeckChange what) {
    if (what == DeckChange::Track) {
        ++loads_;
        loadedUrl_ = isNetworkAddress(deck_.currentFile)
                         ? QString::fromLatin1(encodedAddress(deck_.currentFile))
                         : fileUrl(deck_.currentFile);
        loadedTitle_ = deck_.loadedEntryName();
        loadedLength_ = length();
    } else if (what == DeckChange::Tags) {
        loadedLength_ = length();  // a file on a server tells its length as it starts
    }
    pushState();
    if (what == DeckChange::Position && onSeeked) {
        onSeeked(static_cast<qint64>(std::llround(position() * 1e6)));
    }
}

void RemoteControl::pushState() {
    if (onState) onState(state());
}

DeckState RemoteControl::state() const {
    DeckState s;
    s.playbackStatus = playing()  ? QStringLiteral("Playing")
                       : paused() ? QStringLiteral("Paused")
                                  : QStringLiteral("Stopped");
    const bool loaded = deck_.hasTrack() && loads_ > 0;
    if (loaded) {
        s.trackId = QStringLiteral("/org/tarvina/Track/%1").arg(loads_);
        s.url = loadedUrl_;
        const MediaTags& tags = deck_.loadedTrack.tags;
        s.title = tags.title.isEmpty() ? loadedTitle_ : tags.title;
        s.artist = tags.artist;
        s.album = tags.album;
        s.trackNumber = tags.trackNumber;
        s.artUrl = deck_.loadedTrack.artUrl;
        s.lengthUs = static_cast<qint64>(std::llround(loadedLength_ * 1e6));
    }
    // The volume the deck plays at: before the first track the wheel still stands at its design
    // value, and the load turns it to this one.
    s.volume = deck_.volumeValue / double{kVolumeSteps};
    s.rate = deck_.bvlWHEEL2->Value() / double{kRateSteps};
    s.minimumRate = deck_.bvlWHEEL2->Min() / double{kRateSteps};
    s.maximumRate = deck_.bvlWHEEL2->Max() / double{kRateSteps};
    const bool entries = deck_.List1->count() > 0 || deck_.listFilling();
    s.canGoNext = s.canGoPrevious = entries;
    s.canPlay = entries || loaded;
    s.canPause = loaded;
    s.canSeek = loaded && loadedLength_ > 0;
    s.loopStatus = deck_.loopMode == LoopMode::None    ? QStringLiteral("None")
                   : deck_.loopMode == LoopMode::Track ? QStringLiteral("Track")
                                                       : QStringLiteral("Playlist");
    s.shuffle = deck_.shuffle;
    return s;
}

DeckCommands RemoteControl::commands() {
    DeckCommands c;
    c.raise = [this] { raise(); };
    c.quit = [this] { quit(); };
    c.play = [this] { play(); };
    c.pause = [this] { pause(); };
    c.playPause = [this] { playPause(); };
    c.stop = [this] { stop(); };
    c.next = [this] { next(); };
    c.previous = [this] { previous(); };
    c.seek = [this](qint64 offsetUs) { seekFromBus(offsetUs); };
    c.setPosition = [this](const QString& trackId, qint64 positionUs) {
        setPositionFromBus(trackId, positionUs);
    };
    c.setVolume = [this](double v) { setVolume(v); };
    c.setRate = [this](double r) { setRate(r); };
    c.setLoopStatus = [this](const QString& status) {
        deck_.setLoopMode(status == u"None"    ? LoopMode::None
                          : status == u"Track" ? LoopMode::Track
                                               : LoopMode::Playlist);
    };
    c.setShuffle = [this](bool on) { deck_.setShuffle(on); };
    c.positionUs = [this] { return static_cast<qint64>(std::llround(position() * 1e6)); };
    c.open = [this](const QStringList& files, const QStringList& unreadable) {
        handOver(files, unreadable);
    };
    return wholeListFirst(std::move(c));
}

// Every command acts on the whole playlist, never on the part of a long one put in so far.
DeckCommands RemoteControl::wholeListFirst(DeckCommands c) {
    auto first = [this](auto& command) {
        if (!command) return;  // a command left out stays out
        command = [this, command = std::move(command)](auto... arguments) {
            deck_.completeListFill();
            return command(arguments...);
        };
    };
    first(c.raise);
    first(c.quit);
    first(c.play);
    first(c.pause);
    first(c.playPause);
    first(c.stop);
    first(c.next);
    first(c.previous);
    first(c.seek);
    first(c.setPosition);
    first(c.setVolume);
    first(c.setRate);
    first(c.setLoopStatus);
    first(c.setShuffle);
    first(c.positionUs);
    first(c.open);
    return c;
}

QStringList RemoteControl::mimeTypes() { return mediaMimeTypes(); }

}  // namespace tarvina
