#pragma once
// The bus interfaces as Qt adaptors: each property reads the deck's last published state through
// the property table (mpris_properties.h), each method calls the deck's command.

#include <QByteArrayList>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace tarvina {

class DesktopBus;

class MprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
  public:
    MprisRoot(QObject* object, DesktopBus& bus);
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Тарвина-412"); }
    QString desktopEntry() const { return QStringLiteral("tarvina"); }
    QStringList supportedUriSchemes() const {
        return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
    }
    QStringList supportedMimeTypes() const;

  public Q_SLOTS:
    void Raise(const QDBusMessage& message);
    void Quit(const QDBusMessage& message);

  private:
    DesktopBus& bus_;
};

class MprisPlayer : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)
  public:
    MprisPlayer(QObject* object, DesktopBus& bus);
    QString loopStatus() const;
    void setLoopStatus(const QString& status);
    bool shuffle() const;
    void setShuffle(bool on);
    QString playbackStatus() const;
    double rate() const;
    void setRate(double rate);
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    double minimumRate() const;
    double maximumRate() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    bool canControl() const { return true; }

    // Each method is answered at once; the deck carries it out on its main loop
    // (DesktopBus::enqueue).
  public Q_SLOTS:
    void Next(const QDBusMessage& message);
    void Previous(const QDBusMessage& message);
    void Pause(const QDBusMessage& message);
    void PlayPause(const QDBusMessage& message);
    void Stop(const QDBusMessage& message);
    void Play(const QDBusMessage& message);
    void Seek(qlonglong Offset, const QDBusMessage& message);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position,
                     const QDBusMessage& message);
    void OpenUri(const QString& Uri, const QDBusMessage& message);

  Q_SIGNALS:
    void Seeked(qlonglong Position);

  private:
    template <class T>
    T read(const char* name) const;  // from the property table, for the last published state
    DesktopBus& bus_;
};

// A second launch hands its files to the running deck here. The names go as bytes: a file name
// need not be text, and a string on the bus must be.
class DeckHandOver : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tarvina.Deck")
  public:
    DeckHandOver(QObject* object, DesktopBus& bus);

  public Q_SLOTS:
    void Open(const QByteArrayList& files, const QStringList& unreadable,
              const QDBusMessage& message);

  private:
    DesktopBus& bus_;
};

}  // namespace tarvina
