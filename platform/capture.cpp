#include "platform/capture.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tarvina {

namespace {

QPointer<QWidget>& holder() {
    static QPointer<QWidget> widget;
    return widget;
}

bool isHoldersWindow(const QObject* watched) {
    const QWidget* h = holder();
    if (!h) return false;
    const QWidget* top = h->window();
    return watched == top || watched == top->windowHandle();
}

// The desktop takes the capture away from a window that a modal box disables, and from anyone when
// a popup opens. Qt keeps its grab through both, so a box opened while a key holds the mouse would
// see no click at all: the pointer stays grabbed by the deck, which drops every event while
// blocked.
class CaptureLoss : public QObject {
  public:
    CaptureLoss() : QObject(qApp) { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (holder()) {
            const QEvent::Type type = event->type();
            if (type == QEvent::WindowBlocked && isHoldersWindow(watched)) {
                ReleaseCapture();
            } else if (type == QEvent::Show && watched->isWidgetType() &&
                       static_cast<QWidget*>(watched)->windowType() == Qt::Popup) {
                ReleaseCapture();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void watchForCaptureLoss() {
    static QPointer<CaptureLoss> watch;
    if (!watch && qApp) watch = new CaptureLoss;
}

}  // namespace

QWidget* GetCapture() {
    QPointer<QWidget>& h = holder();
    if (h && !h->isVisible()) {
        // Qt lets a hidden widget keep its grab, which would swallow every mouse event of the
        // program; a hidden holder gives it up.
        if (QWidget::mouseGrabber() == h) h->releaseMouse();
        h.clear();
    }
    // Someone else (a popup, say) may have taken Qt's grab meanwhile; follow it.
    if (h && QWidget::mouseGrabber() != h) h.clear();
    return h ? h.data() : QWidget::mouseGrabber();
}

QWidget* SetCapture(QWidget* widget) {
    QWidget* previous = GetCapture();
    if (!widget || !widget->isVisible()) return previous;
    watchForCaptureLoss();
    if (previous && previous != widget) previous->releaseMouse();
    widget->grabMouse();
    holder() = widget;
    return previous;
}

void ReleaseCapture() {
    if (QWidget* current = GetCapture()) current->releaseMouse();
    holder().clear();
}

}  // namespace tarvina
