#pragma once
// The deck on the session bus: the MPRIS2 media player service that the desktop's sound menu and
// media keys talk to, and the hand-over of files from a second launch to the deck already
// running. It knows no widget: commands come in through callbacks, and the state goes out as a
// snapshot that its owner pushes whenever something changes; the bus is served on the main loop.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <utility>

namespace tarvina {

// What the deck shows to the desktop. Times in microseconds, as the bus counts them.
struct DeckState {
    QString playbackStatus = QStringLiteral("Stopped");  // "Playing", "Paused" or "Stopped"
    QString trackId;                                     // an object path; empty: nothing loaded
    QString url;
    QString title;
    QString artist, album, artUrl;  // empty: unknown
    int trackNumber = 0;            // 0: unknown
    qint64 lengthUs = 0;
    double volume = 0;
    double rate = 1, minimumRate = 1, maximumRate = 1;
    bool canGoNext = false, canGoPrevious = false, canPlay = false, canPause = false,
         canSeek = false;
    QString loopStatus = QStringLiteral("Playlist");  // "None", "Track" or "Playlist"
    bool shuffle = false;
    bool operator==(const DeckState&) const = default;
};

// What the desktop asks of the deck; any of them may be left empty.
struct DeckCommands {
    std::function<void()> raise, quit, play, pause, playPause, stop, next, previous;
    std::function<void(qint64 offsetUs)> seek;
    std::function<void(const QString& trackId, qint64 positionUs)> setPosition;
    std::function<void(double)> setVolume, setRate;
    std::function<void(const QString&)> setLoopStatus;  // only the three names MPRIS has
    std::function<void(bool)> setShuffle;
    std::function<qint64()> positionUs;  // read on demand: a moving position is never signalled
    // Files (or http/https addresses) from a second launch or OpenUri, and the arguments it
    // could not open.
    std::function<void(const QStringList& files, const QStringList& unreadable)> open;
};

class MprisPlayer;
class DeckHandOver;

class DesktopBus : public QObject {
    Q_OBJECT
  public:
    static const QString kServiceName;  // org.mpris.MediaPlayer2.tarvina

    // A session bus to talk to; without one every launch is a deck of its own. Nothing here
    // starts a bus: an autolaunched one would outlive the deck.
    static bool sessionBusAvailable();
    // Gives the files to the deck that holds the service name; true when it took them.
    static bool handOver(const QStringList& files, const QStringList& unreadable);

    DesktopBus(DeckCommands commands, QStringList mimeTypes, QObject* parent = nullptr);
    ~DesktopBus() override;

    // Serves the objects and takes the name; false when another deck has it (or no bus).
    bool claim();

    // The new state; what differs from the last one goes out as one PropertiesChanged.
    void publish(const DeckState& state);
    // The position jumped (a seek): clients that extrapolate it start again from here.
    void seeked(qint64 positionUs);

    const DeckState& state() const { return state_; }
    const DeckCommands& commands() const { return commands_; }
    // The name is taken before the window exists; its commands come once it does.
    void setCommands(DeckCommands commands) { commands_ = std::move(commands); }
    const QStringList& mimeTypes() const { return mimeTypes_; }

    // A command a client gave: answered at once, run soon after on the main loop. The clients
    // that have commands waiting take turns, one command each, so that one that sends thousands
    // holds up another by one command at most.
    void enqueue(const QString& client, std::function<void()> command);

  private:
    friend struct DesktopBusTesting;  // serves without a bus, to see what would be sent

    void sendChanges();
    static void sendOnSessionBus(const QVariantMap& changed);  // as PropertiesChanged
    void runWaitingCommand();

    struct Waiting {
        QString client;
        std::deque<std::function<void()>> commands;
    };
    std::deque<Waiting> waiting_;  // in turn
    bool runQueued_ = false;

    DeckCommands commands_;
    QStringList mimeTypes_;
    DeckState state_;
    QObject* mprisObject_;
    QObject* handOverObject_;
    MprisPlayer* player_;
    QStringList pendingPlayer_;
    std::function<void(const QVariantMap&)> sendPlayerChanges_;
    bool sendQueued_ = false;
    bool served_ = false;      // changes go out
    bool registered_ = false;  // the objects and the name are ours on the session bus
};

}  // namespace tarvina
