#pragma once
// A window timer: an interval and an enabled switch, ticking on the UI thread. The tick handler
// is a plain callable, so tests can run a tick by calling the window's handler directly.

#include <QObject>
#include <QTimer>
#include <functional>

namespace tarvina {

class Timer : public QObject {
    Q_OBJECT
  public:
    explicit Timer(int intervalMs, bool enabled, QObject* parent = nullptr);

    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    std::function<void()> onTimer;

  private:
    void restart();
    QTimer timer_;
    int interval_;
    bool enabled_;
};

}  // namespace tarvina
