// Draws the store screenshot of the deck: the real window, offscreen, playing the second of three
// tracks 83 s in. The simulated engine supplies the clock, so the picture is the same on every
// build and needs neither a sound card nor media files with content.
//   deck_screenshot IMAGES_FOLDER OUTPUT.png

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/media/sim_engine.h"
#include "player/frmdshow.h"

namespace {

// A start-up problem would otherwise wait for a click on a message box nobody sees.
class FailOnMessage : public tarvina::MessageService {
  public:
    void show(QWidget*, tarvina::MessageIcon, const QString& title, const QString& text) override {
        std::fprintf(stderr, "deck_screenshot: %s: %s\n", qPrintable(title), qPrintable(text));
        failed = true;
    }
    bool failed = false;
};

bool writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: deck_screenshot IMAGES_FOLDER OUTPUT.png\n");
        return 2;
    }
    // A program folder of its own, so no playlist of the developer's shows in the picture.
    QTemporaryDir program;
    if (!program.isValid() || !QFile::link(QDir(QString::fromLocal8Bit(argv[1])).absolutePath(),
                                           program.filePath("Images"))) {
        std::fprintf(stderr, "deck_screenshot: cannot prepare a program folder\n");
        return 1;
    }

    auto world = std::make_shared<tarvina::SimWorld>();
    QByteArray playlist;
    const double durations[] = {204, 251, 187};
    const char* names[] = {"Вечерний вальс.mp3", "Дорога к морю.mp3", "Осенний блюз.mp3"};
    for (int i = 0; i < 3; ++i) {
        const QString path = program.filePath(QString::fromUtf8(names[i]));
        if (!writeFile(path, "x")) return 1;
        world->files[path] = tarvina::SimMedia{durations[i], false};
        playlist += path.toLocal8Bit() + "\r\n";
    }
    if (!writeFile(program.filePath("PlList.dubrel"), playlist)) return 1;

    FailOnMessage messages;
    tarvina::PlayerServices services;
    services.newEngine = world->factory();
    services.messages = &messages;
    services.programFolder = program.path();
    tarvina::frmdshow window(std::move(services));
    window.Form_Load();
    tarvina::setListIndex(window.List1, 1);
    window.List1_DblClick();
    world->advance(82);
    for (int tick = 0; tick < 4; ++tick) window.Timer6_Timer();
    window.Timer1_Timer();
    QApplication::processEvents();

    if (messages.failed || !window.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "deck_screenshot: no screenshot written\n");
        return 1;
    }
    return 0;
}
