// A playlist of 100 000 existing files: start-up (read, fill both lists, first layout) and a
// save, each step timed, against reading and writing the same bytes plainly.
//
//   playlist_bench [ENTRIES]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/media/sim_engine.h"
#include "player/frmdshow.h"
#include "player/late_names.h"
#include "player/playlist_file.h"

using namespace tarvina;

namespace {
struct QuietMessages : MessageService {
    void show(QWidget*, MessageIcon, const QString&, const QString&) override {}
};
double ms(QElapsedTimer& t) {
    const double v = static_cast<double>(t.nsecsElapsed()) / 1e6;
    t.restart();
    return v;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir media, program;
    QStringList paths;
    paths.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        const QString dir = media.path() + QStringLiteral("/album%1").arg(i / 1000);
        if (i % 1000 == 0) QDir().mkpath(dir);
        paths.append(dir + QStringLiteral("/%1 - песня номер %1.mp3").arg(i, 6, 10, QChar('0')));
        QFile f(paths.back());
        if (!f.open(QIODevice::WriteOnly)) return 1;
    }
    const QString listFile = program.path() + "/" + kPlaylistWriteName;
    writePlaylistFile(listFile, paths);

    QElapsedTimer t;
    // Baseline: the same bytes read and split, and written, with nothing else.
    t.start();
    QFile raw(listFile);
    if (!raw.open(QIODevice::ReadOnly)) return 1;
    const QList<QByteArray> lines = raw.readAll().split('\n');
    const double baseRead = ms(t);
    {
        QFile out(program.path() + "/plain.txt");
        if (!out.open(QIODevice::WriteOnly)) return 1;
        for (const QByteArray& l : lines) out.write(l + '\n');
    }
    const double baseWrite = ms(t);

    // The pieces of start-up, one by one.
    // Reading the file alone: the median of several reads, one read being a few tens of ms.
    std::vector<double> reads;
    PlaylistRead read;
    for (int i = 0; i < 9; ++i) {
        t.restart();
        read = readPlaylistFile(listFile);
        reads.push_back(ms(t));
    }
    std::sort(reads.begin(), reads.end());
    const double tRead = reads[reads.size() / 2];
    // What start-up reads before the window shows: the file's bytes, decoded as they go in.
    std::vector<double> byteReads;
    for (int i = 0; i < 9; ++i) {
        t.restart();
        if (!readPlaylistContent(listFile).error.isEmpty()) return 1;
        byteReads.push_back(ms(t));
    }
    std::sort(byteReads.begin(), byteReads.end());
    const double tByteRead = byteReads[byteReads.size() / 2];
    t.restart();
    QStringList names;
    names.reserve(read.paths.size());
    for (const QString& p : read.paths) names.append(displayName(p));
    const double tNames = ms(t);

    // The whole start-up as the window does it, then its first layout and paint.
    auto world = std::make_shared<SimWorld>();
    QuietMessages messages;
    PlayerServices s;
    s.newEngine = world->factory();
    s.messages = &messages;
    s.programFolder = program.path();
    t.restart();
    frmdshow window(std::move(s));
    const double tConstruct = ms(t);
    window.Form_Load();
    const double tLoad = ms(t);
    app.processEvents();
    const double tShow = ms(t);
    // A long list goes into the lists after the window shows, its names after that, while the
    // window goes on answering.
    while (window.listFilling()) app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double tFilled = ms(t);
    if (window.List1->count() != entries || window.List2->count() != entries) return 1;
    while (window.lateNames && window.lateNames->filling()) {
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    const double tNamesIn = tFilled + ms(t);
    for (int i = 0; i < entries; ++i) {
        if (window.List1->item(i)->text() != names[i]) return 1;
    }
    t.restart();

    window.SaveList2_Click();
    const double tSave = ms(t);

    // Where Form_Load's time goes: the same two steps again on the cleared lists.
    window.clear_Click();
    t.restart();
    window.LoadList(listFile, window.List2);
    window.completeListFill();
    const double tLoadList = ms(t);
    window.FillNames(window.List2, window.List1);
    const double tFillNames = ms(t);
    // The same lists with uniform item sizes: selecting the last entry then measures one item
    // instead of laying out every one.
    QListWidget uniformPaths(&window), uniformNames(&window);
    uniformPaths.setUniformItemSizes(true);
    uniformNames.setUniformItemSizes(true);
    uniformPaths.show();
    uniformNames.show();
    t.restart();
    uniformPaths.addItems(read.paths);
    uniformPaths.setCurrentRow(entries - 1);
    uniformNames.addItems(names);
    uniformNames.setCurrentRow(entries - 1);
    const double tUniform = ms(t);

    const double startup = tLoad + tShow;
    std::printf(
        "playlist %d: start-up %.0f ms (Form_Load %.0f, first layout and paint %.0f; "
        "window built %.0f ms before)\n",
        entries, startup, tLoad, tShow, tConstruct);
    std::printf(
        "playlist %d:   of which reading the file's bytes %.1f ms (reading and decoding every "
        "line %.0f ms); both lists whole %.0f ms after the first paint; the display names %.0f "
        "ms, all in %.0f ms after the first paint\n",
        entries, tByteRead, tRead, tFilled, tNames, tNamesIn);
    std::printf(
        "playlist %d:   LoadList %.0f ms, FillNames %.0f ms (display names %.0f of it); "
        "both lists filled and selected with uniform item sizes %.0f ms\n",
        entries, tLoadList, tFillNames, tNames, tUniform);
    std::printf("playlist %d: save %.0f ms\n", entries, tSave);
    std::printf("playlist %d: plain read+split %.1f ms, plain write %.1f ms\n", entries, baseRead,
                baseWrite);
    std::printf("RATIO playlist start-up / 1 s target: %.2f  (/ plain read: %.0f)\n",
                startup / 1000.0, startup / baseRead);
    std::printf("RATIO playlist save / 1 s target: %.2f  (/ plain write: %.0f)\n", tSave / 1000.0,
                tSave / baseWrite);
    return 0;
}
