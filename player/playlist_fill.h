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

    // The entries to append to `paths`; `done` runs once they all are in.
    void hold(QListWidget* paths, const QStringList& entries, std::function<void()> done);
    // An empty place in `names` beside each entry, put in with it.
    void alsoPlaces(QListWidget* names) { names_ = names; }
    void setDone(std::function<void()> done) { done_ = std::move(done); }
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
    QStringList entries_;
    int next_ = 0;  // entries put in so far
    bool puttingIn_ = false;
    std::function<void()> done_;
    QTimer share_;
    QTimer latestStart_;
};

}  // namespace tarvina
