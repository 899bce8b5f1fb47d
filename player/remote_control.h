#pragma once
// Requests from outside the deck's own mouse handling (the command line, a second launch, the
// desktop's media controls, the keyboard, drops) mapped onto the handlers the mouse reaches, so
// that keys move, reels turn and readouts follow exactly as for a click.

#include <QObject>
#include <QStringList>
#include <functional>

#include "platform/desktop_bus/desktop_bus.h"
#include "platform/message_box.h"

class QMimeData;

namespace tarvina {

class frmdshow;
enum class DeckChange;

class RemoteControl : public QObject {
    Q_OBJECT
  public:
    RemoteControl(frmdshow& deck, MessageService& messages);
    ~RemoteControl() override;

    // Appends the files to both lists at the end, as the open-files dialog appends its choice.
    void appendFiles(const QStringList& paths);
    // Appends them and plays the first of them as a double-click on its entry does.
    void openFiles(const QStringList& paths);
    // From a second launch: the deck comes forward, opens what it can and names the rest.
    void handOver(const QStringList& files, const QStringList& unreadable);
    // The media files a drop brings: files that hold sound or video (by content, or by name
    // where the content tells nothing), and a folder's media files in name order (not its
    // subfolders); empty when the drop holds nothing the deck plays. What else it names (a file
    // of another kind, a folder without media) goes to `refused`, as names to show.
    static QStringList droppedMedia(const QMimeData& data, QStringList* refused = nullptr);

    // The transport, through the deck's keys.
    bool playing() const;  // the deck runs: play held, or pause pressed again to resume
    bool paused() const;   // the pause key holds the deck
    void play();           // on a stopped deck as the play key; a paused one resumes
    void pause();
    void playPause();
    void stop();
    void next();  // the next entry, or the first after the last, as the automatic advance does
    void previous();
    // Position in seconds (0 with nothing loaded); seeking keeps within the file.
    double position() const;
    void seekTo(double seconds);
    void seekBy(double seconds);
    // The bus's own rules: Seek past the end goes to the next track; SetPosition moves only
    // within the track it names, and a stale track id changes nothing.
    void seekFromBus(qint64 offsetUs);
    void setPositionFromBus(const QString& trackId, qint64 positionUs);
    // Volume 0..1 and rate through the volume and speed wheels, in their steps.
    void setVolume(double share);
    void setRate(double rate);
    void raise();
    void quit();

    // The keyboard, the mouse wheel's focus and drops on the deck window.
    void installKeyboard();
    void acceptDrops();

    // What the desktop sees of the deck now, and the commands it may give.
    DeckState state() const;
    DeckCommands commands();
    static QStringList mimeTypes();

    std::function<void(const DeckState&)> onState;  // after every change
    std::function<void(qint64 positionUs)> onSeeked;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void deckChanged(DeckChange what);
    void pushState();
    void openDialog();
    void playSelected();       // the selected entry, or the first, as a double-click plays it
    void playSelectedEntry();  // the selected entry only
    void playEntry();          // List1's selected entry, as a double-click on it
    void advance(int by);
    double length() const;
    DeckCommands wholeListFirst(DeckCommands c);

    frmdshow& deck_;
    MessageService& messages_;
    int loads_ = 0;  // tracks loaded so far: a fresh id for each
    QString loadedUrl_, loadedTitle_;
    double loadedLength_ = 0;
    bool dropAcceptable_ = false;  // what the drag coming in brings can be played
};

}  // namespace tarvina
