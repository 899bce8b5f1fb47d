// Creating and dropping many engine instances, each with a file rendered and played a moment:
// memory, open files and threads after the last against after the first hundred. A file with
// video shows its picture on a widget, frames and all, as on the deck.
// Also the program valgrind runs (with fewer instances) to look for leaks of ours.
//
//   engine_churn_bench COUNT FILE   (a video file wants QT_QPA_PLATFORM=offscreen or a display)
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <cstdio>

#include "platform/media/gst_engine.h"
#include "tests/robustness/soak_driver.h"

using namespace tarvina;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: engine_churn_bench COUNT FILE\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    const int warm = std::min(100, count / 2);
    soak::ProcessSample atWarm;
    int failures = 0;
    QWidget owner;
    owner.resize(320, 240);
    owner.show();
    for (int i = 1; i <= count; ++i) {
        {
            std::shared_ptr<MediaEngine> engine = makeGstEngine();
            try {
                engine->RenderFile(file);
                engine->SetVolume(-2500);
                bool video = true;
                try {
                    engine->SetWindowStyle(0x06000000);
                    engine->SetWidth(240);
                    engine->SetHeight(180);
                    engine->SetOwner(&owner);
                } catch (const MediaError&) {
                    video = false;  // sound only
                }
                engine->Run();
                QElapsedTimer played;
                played.start();
                // Long enough for frames to reach the picture.
                while (played.elapsed() < (video ? 60 : 5)) {
                    QCoreApplication::processEvents();
                    QThread::msleep(2);
                }
                (void)engine->CurrentPosition();
                engine->Stop();
            } catch (const MediaError&) {
                ++failures;
            }
        }
        if (i == warm) atWarm = soak::sampleProcess();
    }
    const soak::ProcessSample end = soak::sampleProcess();
    std::printf("engines %d (%d failed): rss after %d %ld kB, after %d %ld kB, ratio %.3f\n", count,
                failures, warm, atWarm.rssKb, count, end.rssKb,
                atWarm.rssKb ? double(end.rssKb) / double(atWarm.rssKb) : 0.0);
    std::printf("engines %d: fds %d -> %d, threads %d -> %d\n", count, atWarm.fds, end.fds,
                atWarm.threads, end.threads);
    return failures ? 1 : 0;
}
