#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "assets/artwork.h"
#include "platform/desktop_bus/desktop_bus.h"
#include "platform/display_loss.h"
#include "platform/file_names.h"
#include "platform/media/gst_engine.h"
#include "platform/media/gst_warm_up.h"
#include "platform/memory.h"
#include "platform/message_box.h"
#include "platform/qt_russian.h"
#include "player/command_line.h"
#include "player/deck_accessibility.h"
#include "player/frmdshow.h"
#include "player/remote_control.h"

namespace {
QStringList programArguments(int argc, char** argv) {
    QStringList arguments;
    // A file name need not be text in the locale's encoding; its bytes are kept as they are.
    for (int i = 0; i < argc; ++i) arguments.append(tarvina::fileNameFromBytes(argv[i]));
    return arguments;
}

// Runs a step once, after the widget has first been painted.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget* widget, std::function<void()> then)
        : QObject(widget), then_(std::move(then)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            watched->removeEventFilter(this);
            // Queued, so that this paint reaches the screen first.
            QMetaObject::invokeMethod(this, std::exchange(then_, nullptr), Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::function<void()> then_;
};
void connectBus(tarvina::DesktopBus& bus, tarvina::RemoteControl& remote) {
    bus.setCommands(remote.commands());
    remote.onState = [&bus](const tarvina::DeckState& s) { bus.publish(s); };
    remote.onSeeked = [&bus](qint64 us) { bus.seeked(us); };
    bus.publish(remote.state());
}

// Help, version or a mistake in the options, which need no display: printed, and the status
// to end with.
int answerOptions(const tarvina::CommandLine& commandLine) {
    std::fputs(commandLine.text.toLocal8Bit().constData(),
               commandLine.exitCode() == 0 ? stdout : stderr);
    return commandLine.exitCode();
}

bool displayGiven() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int noDisplay() {
    std::fprintf(stderr,
                 "Тарвина-412: нет графического дисплея (DISPLAY и WAYLAND_DISPLAY не заданы). "
                 "Запустите плеер в графическом сеансе.\n");
    return 2;
}

void prepareProcess() {
    tarvina::limitAllocationArenas();
    // GStreamer's X image sink talks to the display from a streaming thread and from this one:
    // its plugin makes Xlib thread-safe as it loads when asked to, as gst-play-1.0 asks. Set
    // before any thread starts.
    qputenv("GST_XINITTHREADS", "1");
}

void nameApplication() {
    QApplication::setApplicationName(QStringLiteral("tarvina"));
    QApplication::setApplicationDisplayName(QStringLiteral("Тарвина-412"));
    QApplication::setDesktopFileName(QStringLiteral("tarvina"));
}

// A deck already running takes the files (or just comes forward): true, and this launch ends.
// Otherwise this deck holds the bus name where there is a session bus.
bool handedToRunningDeck(const tarvina::CommandLine& commandLine,
                         std::unique_ptr<tarvina::DesktopBus>& desktopBus) {
    if (!tarvina::DesktopBus::sessionBusAvailable()) return false;
    desktopBus = std::make_unique<tarvina::DesktopBus>(tarvina::DeckCommands{},
                                                       tarvina::RemoteControl::mimeTypes());
    if (desktopBus->claim()) return false;
    desktopBus.reset();
    if (tarvina::DesktopBus::handOver(commandLine.files, commandLine.unreadable)) return true;
    std::fputs("Тарвина-412: запущенная дека не отвечает; открываю ещё одну.\n", stderr);
    return false;
}

tarvina::PlayerServices playerServices(const tarvina::CommandLine& commandLine,
                                       tarvina::GstWarmUp& gstWarmUp) {
    // The file given is on its way to the sound device while the window is built: the first
    // engine the window asks for is the one whose pipeline for it prerolls meanwhile. A song's
    // engine is made by the warm-up; any other is made here, as its picture is the window's.
    auto firstEngine = std::make_shared<std::shared_ptr<tarvina::MediaEngine>>();
    if (!commandLine.files.isEmpty() && !gstWarmUp.makesSongEngine()) {
        *firstEngine = tarvina::makeGstEngineRendering(commandLine.files.first());
    }
    tarvina::PlayerServices services;
    services.newEngine = [firstEngine, &gstWarmUp] {
        if (auto song = gstWarmUp.takeSongEngine()) return song;
        if (*firstEngine) return std::exchange(*firstEngine, nullptr);
        return tarvina::makeGstEngine();
    };
    return services;
}

// The keyboard and drops, then the files of the command line, and what of it could not be read.
void startDeck(tarvina::frmdshow& window, tarvina::RemoteControl& remote,
               tarvina::MessageService& messages, const tarvina::CommandLine& commandLine) {
    remote.installKeyboard();
    remote.acceptDrops();
    remote.openFiles(commandLine.files);
    if (const QString problem = tarvina::unreadableMessage(commandLine.unreadable);
        !problem.isEmpty()) {
        messages.tell(&window, tarvina::MessageIcon::Warning, QStringLiteral("Тарвина-412"),
                      problem);
    }
}
}  // namespace

int main(int argc, char** argv) {
    const tarvina::CommandLine commandLine =
        tarvina::parseCommandLine(programArguments(argc, argv));
    if (commandLine.action != tarvina::CommandLine::Action::Run) return answerOptions(commandLine);
    if (!displayGiven()) return noDisplay();
    prepareProcess();
    // Declared before the window, so that it is waited for only after the window is gone.
    tarvina::GstWarmUp gstWarmUp;
    // With a file to play, what its song needs is made ready beside the window's own start-up
    // instead of after it.
    if (!commandLine.files.isEmpty()) gstWarmUp.startSong(commandLine.files.first());
    // Reading the font configuration is the longest single step before the window can be drawn;
    // it runs beside the connection to the display instead of after it.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    tarvina::endOnDisplayLoss();
    fontConfiguration.join();
    nameApplication();
    // The deck speaks Russian, and so do the dialogs and menus Qt draws for it.
    const tarvina::QtRussian qtRussian;

    std::unique_ptr<tarvina::DesktopBus> desktopBus;
    if (handedToRunningDeck(commandLine, desktopBus)) return 0;
    // Decoding the window's pictures is the longest step of building it; it starts now, beside
    // the steps before.
    auto artwork = tarvina::preloadWindowArtwork(qApp->devicePixelRatio());

    tarvina::PlayerServices services = playerServices(commandLine, gstWarmUp);
    tarvina::installDeckAccessibility();
    tarvina::MessageService* messages = services.messages;
    tarvina::frmdshow window(std::move(services));
    artwork.reset();  // collected, or of another ratio than the window's
    // GStreamer is loaded while the user looks at the deck, not at the first double-click.
    new AfterFirstPaint(&window, [&] { gstWarmUp.start(); });
    tarvina::nameDeckControls(window);
    // Wired before the window shows: a start-up message box already serves the bus.
    tarvina::RemoteControl remote(window, *messages);
    if (desktopBus) connectBus(*desktopBus, remote);
    window.Form_Load();
    startDeck(window, remote, *messages, commandLine);
    return app.exec();
}
