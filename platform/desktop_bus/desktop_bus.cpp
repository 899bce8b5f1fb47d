/*
 * Puts the deck on the session bus through two objects, one for media player clients and one for
 * files from a second launch. State flows out: publish stores the snapshot, collects the names of
 * changed properties and queues one sendChanges, which reads their values from the latest
 * snapshot. Commands flow in through enqueue, which groups them by client, and runWaitingCommand
 * runs them from the event loop. Signals leave only while served_ is set, which claim does once it
 * owns the name; until then publish just keeps the state and the names.
 */
#include "platform/desktop_bus/desktop_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>

#include "platform/desktop_bus/mpris_adaptors.h"
#include "platform/desktop_bus/mpris_properties.h"
#include "platform/file_names.h"

namespace tarvina {

const QString DesktopBus::kServiceName = QStringLiteral("org.mpris.MediaPlayer2.tarvina");

namespace {
const QString kMprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kHandOverPath = QStringLiteral("/org/tarvina/Deck");
const QString kHandOverInterface = QStringLiteral("org.tarvina.Deck");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
// A second launch gives up on a deck that does not answer within this time.
constexpr int kHandOverTimeoutMs = 800;
// How long the bus's commands may run before the window's own events have their turn.
constexpr qint64 kCommandSliceMs = 10;
// The hand-over's file names go as a list of byte strings ("aay").
void registerBusTypes() {
    // A static initialiser runs once however often this is called. Both the constructor and
    // handOver call it, because handOver works without an instance.
    static const bool registered = [] {
        qDBusRegisterMetaType<QByteArrayList>();
        return true;
    }();
    (void)registered;
}
}  // namespace

bool DesktopBus::sessionBusAvailable() {
    // The address is looked for first, so that without one the && below skips sessionBus() and no
    // connection is attempted.
    const bool addressed = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
                           (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") &&
                            QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus"));
    return addressed && QDBusConnection::sessionBus().isConnected();
}

bool DesktopBus::handOver(const QStringList& files, const QStringList& unreadable) {
    registerBusTypes();
    QDBusMessage call = QDBusMessage::createMethodCall(kServiceName, kHandOverPath,
                                                       kHandOverInterface, QStringLiteral("Open"));
    QByteArrayList names;
    for (const QString& f : files) names.append(fileNameBytes(f));
    call << QVariant::fromValue(names) << unreadable;
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, kHandOverTimeoutMs);
    // A time-out or an error, such as nobody owning the name, arrives as another message type and
    // gives false.
    return reply.type() == QDBusMessage::ReplyMessage;
}

DesktopBus::DesktopBus(DeckCommands commands, QStringList mimeTypes, QObject* parent)
    : QObject(parent),
      commands_(std::move(commands)),
      mimeTypes_(std::move(mimeTypes)),
      mprisObject_(new QObject(this)),
      handOverObject_(new QObject(this)),
      player_(new MprisPlayer(mprisObject_, *this)),
      sendPlayerChanges_(&DesktopBus::sendOnSessionBus) {
    registerBusTypes();
    new MprisRoot(mprisObject_, *this);
    new DeckHandOver(handOverObject_, *this);
}

DesktopBus::~DesktopBus() {
    // A failed claim has already withdrawn its objects, so there is nothing to undo here.
    if (!registered_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(kServiceName);
    bus.unregisterObject(kMprisPath);
    bus.unregisterObject(kHandOverPath);
}

bool DesktopBus::claim() {
    if (!sessionBusAvailable()) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The objects first, so that whoever sees the name appear finds them there.
    if (!bus.registerObject(kMprisPath, mprisObject_, QDBusConnection::ExportAdaptors) ||
        !bus.registerObject(kHandOverPath, handOverObject_, QDBusConnection::ExportAdaptors)) {
        bus.unregisterObject(kMprisPath);
        return false;
    }
    const auto reply =
        bus.interface()->registerService(kServiceName, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        bus.unregisterObject(kMprisPath);
        bus.unregisterObject(kHandOverPath);
        return false;
    }
    served_ = registered_ = true;
    return true;
}

void DesktopBus::publish(const DeckState& state) {
    if (state == state_) return;
    const DeckState old = state_;
    state_ = state;
    for (const QString& name : changedPlayerProperties(old, state)) {
        // Only names are kept, each once. If the volume goes from 0.2 to 0.5 to 0.8 before the
        // queued call runs, the signal carries it once, with 0.8.
        if (!pendingPlayer_.contains(name)) pendingPlayer_.append(name);
    }
    // Several changes in one handler (stop, load, play on an advance) leave as one signal.
    if (served_ && !sendQueued_ && !pendingPlayer_.isEmpty()) {
        sendQueued_ = true;
        QMetaObject::invokeMethod(this, &DesktopBus::sendChanges, Qt::QueuedConnection);
    }
}

void DesktopBus::sendChanges() {
    // Cleared first, so that a later publish can queue a new send. After seeked has sent the
    // changes directly, a call still queued finds nothing pending and returns.
    sendQueued_ = false;
    if (!served_ || pendingPlayer_.isEmpty()) {
        pendingPlayer_.clear();
        return;
    }
    QVariantMap changed;
    for (const QString& name : pendingPlayer_)
        changed.insert(name, playerProperty(state_, name.toLatin1().constData()));
    pendingPlayer_.clear();
    sendPlayerChanges_(changed);
}

void DesktopBus::sendOnSessionBus(const QVariantMap& changed) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kMprisPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The last argument names properties that changed without their value being given; it is empty
    // because every changed name travels with its value.
    signal << kPlayerInterface << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

void DesktopBus::enqueue(const QString& client, std::function<void()> command) {
    // A client has at most one entry, and no entry stays in the queue without commands;
    // runWaitingCommand relies on this when it takes the front command unchecked.
    auto it = std::find_if(waiting_.begin(), waiting_.end(),
                           [&](const Waiting& w) { return w.client == client; });
    if (it == waiting_.end()) {
        waiting_.push_back({client, {}});
        it = std::prev(waiting_.end());
    }
    it->commands.push_back(std::move(command));
    if (!runQueued_) {
        runQueued_ = true;
        QMetaObject::invokeMethod(this, &DesktopBus::runWaitingCommand, Qt::QueuedConnection);
    }
}

void DesktopBus::runWaitingCommand() {
    runQueued_ = false;
    // Commands in turn until a few milliseconds are spent, then the window's own events: a
    // thousand quick ones are done at once, a slow one (loading a track) goes alone.
    QElapsedTimer spent;
    spent.start();
    // The time is looked at only between commands, so one that takes 300 ms still finishes and the
    // rest wait for the next queued call.
    while (!waiting_.empty() && spent.elapsed() < kCommandSliceMs) {
        Waiting turn = std::move(waiting_.front());
        waiting_.pop_front();
        std::function<void()> command = std::move(turn.commands.front());
        turn.commands.pop_front();
        // The client goes to the back before its command runs: with a1 and a2 waiting from one
        // client and b1 from another, the order is a1, b1, a2. It also means that a command which
        // calls enqueue finds the queue complete.
        if (!turn.commands.empty()) waiting_.push_back(std::move(turn));
        command();
    }
    // A command may have called enqueue and queued the next run already; the flag keeps it to one
    // queued call.
    if (!waiting_.empty() && !runQueued_) {
        runQueued_ = true;
        QMetaObject::invokeMethod(this, &DesktopBus::runWaitingCommand, Qt::QueuedConnection);
    }
}

void DesktopBus::seeked(qint64 positionUs) {
    if (!served_) return;
    sendChanges();  // what changed with the seek is told first
    emit player_->Seeked(positionUs);
}

}  // namespace tarvina
