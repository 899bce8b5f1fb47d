#include "platform/capture.h"

#include <QPointer>
#include <QWidget>

namespace tarvina {

namespace {

QPointer<QWidget>& holder() {
    static QPointer<QWidget> widget;
    return widget;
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
