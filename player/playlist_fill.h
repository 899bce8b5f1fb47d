#pragma once
// A long playlist put into the window's two lists after the window has first been painted, a
// share at a time between the window's other events, so that the deck shows at once and goes on
// answering. Both lists get each share together. Anything that reads or changes the lists
// first has the rest put in at once (finish): user input reaching the application does so by
// itself, the window's and the remote control's own entry points call finish.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "player/playlist_file.h"

class QListWidget;
class QWidget;

namespace tarvina {

class PlaylistFill : public QObject {
  public:
    // Shares begin once `shown` has been painted (or after a moment, should it never be).
    PlaylistFill(QWidget* shown, QObject* parent);
    ~PlaylistFill() override;
    PlaylistFill(const PlaylistFill&) = delete;
    PlaylistFill& operator=(const PlaylistFill&) = delete;

    // The playlist's lines, each decoded as it goes into `paths`; `done` is given them all once
    // they are in.
    void hold(QListWidget* paths, PlaylistLines lines,
              std::function<void(const QStringList& entries)> done);
    // An empty place in `names` beside each entry, put in with it; `namesDone` runs after `done`.
    void alsoPlaces(QListWidget* names, std::function<void()> namesDone);
    bool holds(const QListWidget* paths) const { return pending() && paths_ == paths; }
    bool pending() const { return paths_ != nullptr; }
    // The entries not yet in are put in now, and `done` runs.
    void finish();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void begin();
    void putIn(int count);

    QWidget* shown_;
    QListWidget* paths_ = nullptr;
    QListWidget* names_ = nullptr;
    PlaylistLines lines_;
    QStringList entries_;  // put in so far
    bool puttingIn_ = false;
    std::function<void(const QStringList&)> done_;
    std::function<void()> namesDone_;
    QTimer share_;
    QTimer latestStart_;
};

}  // namespace tarvina
