#include "platform/display_loss.h"

#include <QGuiApplication>
#include <QString>
#include <atomic>
#include <csignal>

#ifdef TARVINA_HAVE_X11
#include <X11/Xlib.h>
#include <unistd.h>
#endif

namespace tarvina {

#ifdef TARVINA_HAVE_X11
namespace {
QtMessageHandler previousHandler = nullptr;

[[noreturn]] void endNow() {
    static std::atomic_flag ending = ATOMIC_FLAG_INIT;
    if (!ending.test_and_set()) {
        static const char text[] =
            "Тарвина-412: связь с дисплеем X потеряна, программа завершена.\n";
        [[maybe_unused]] const ssize_t written = ::write(2, text, sizeof text - 1);
        ::_exit(1);
    }
    // Another thread is ending the process this very moment.
    for (;;) ::pause();
}

int displayLost(Display*) { endNow(); }

// Qt's xcb connection says so with this warning, and calls exit() right after it.
void watchQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke")))
        endNow();
    if (previousHandler) previousHandler(type, context, text);
}
}  // namespace

void endOnDisplayLoss() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    XSetIOErrorHandler(displayLost);
    // A write to the display's socket once the server is gone would end the process by SIGPIPE
    // before either library could tell; ignored, the write fails and the loss is seen above.
    std::signal(SIGPIPE, SIG_IGN);
    previousHandler = qInstallMessageHandler(watchQtMessages);
}
#else
void endOnDisplayLoss() {}
#endif

}  // namespace tarvina
