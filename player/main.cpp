#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <thread>

#include "platform/media/gst_engine.h"
#include "platform/memory.h"
#include "player/frmdshow.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr,
                     "Тарвина-412: нет графического дисплея (DISPLAY и WAYLAND_DISPLAY не заданы). "
                     "Запустите плеер в графическом сеансе.\n");
        return 2;
    }
    tarvina::limitAllocationArenas();
    // Reading the font configuration is the longest single step before the window can be drawn;
    // it runs beside the connection to the display instead of after it.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    fontConfiguration.join();
    QApplication::setApplicationName(QStringLiteral("tarvina"));
    QApplication::setApplicationDisplayName(QStringLiteral("Тарвина-412"));
    QApplication::setDesktopFileName(QStringLiteral("tarvina"));
    // The deck speaks Russian, and so do the dialogs and menus Qt draws for it.
    QTranslator qtRussian;
    if (qtRussian.load(QStringLiteral("qtbase_ru"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtRussian);
    }

    tarvina::PlayerServices services;
    services.newEngine = [] { return tarvina::makeGstEngine(); };
    tarvina::frmdshow window(std::move(services));
    window.Form_Load();
    return app.exec();
}
