// A client of the deck's bus service that sends one call many times without waiting between them,
// then waits for every answer: how a careless or hostile client looks to the deck. Prints the
// number of answers, of errors, and the slowest answer's time in milliseconds.
//   bus_flood COUNT INTERFACE METHOD [STRING-ARGUMENT]...

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fputs("usage: bus_flood COUNT INTERFACE METHOD [STRING-ARGUMENT]...\n", stderr);
        return 2;
    }
    const int count = QString::fromLocal8Bit(argv[1]).toInt();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return 2;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.mpris.MediaPlayer2.tarvina"), QStringLiteral("/org/mpris/MediaPlayer2"),
        QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QVariantList arguments;
    for (int i = 4; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    call.setArguments(arguments);

    int answered = 0, errors = 0;
    qint64 slowest = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        const qint64 sent = clock.elapsed();
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 30000), &app);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &app, [&, sent, watcher] {
            ++answered;
            if (watcher->isError()) ++errors;
            slowest = std::max(slowest, clock.elapsed() - sent);
            watcher->deleteLater();
            if (answered == count) app.quit();
        });
    }
    if (count > 0) app.exec();
    std::printf("%d %d %lld\n", answered, errors, static_cast<long long>(slowest));
    return 0;
}
