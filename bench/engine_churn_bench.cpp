// Creating and dropping many engine instances, each with a file rendered and played a moment:
// memory, open files and threads after the last against after the first hundred.
// Also the program valgrind runs (with fewer instances) to look for leaks of ours.
//
//   engine_churn_bench COUNT FILE
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "platform/media/gst_engine.h"
#include "tests/robustness/soak_driver.h"

using namespace tarvina;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: engine_churn_bench COUNT FILE\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    const int warm = std::min(100, count / 2);
    soak::ProcessSample atWarm;
    int failures = 0;
    for (int i = 1; i <= count; ++i) {
        {
            std::shared_ptr<MediaEngine> engine = makeGstEngine();
            try {
                engine->RenderFile(file);
                engine->SetVolume(-2500);
                engine->Run();
                QThread::msleep(5);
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
