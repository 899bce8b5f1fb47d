#include "player/window_mover.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace tarvina {

WindowMover::WindowMover(QWidget* window) : QObject(window), window_(window) {}

bool WindowMover::begin() {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    QWindow* handle = window_->windowHandle();
    if (handle && handle->startSystemMove()) return true;
    // No system move here: follow the pointer ourselves until the button comes up.
    following_ = true;
    grabOffset_ = QCursor::pos() - window_->frameGeometry().topLeft();
    qApp->installEventFilter(this);
    return true;
}

void WindowMover::stopFollowing() {
    following_ = false;
    qApp->removeEventFilter(this);
}

bool WindowMover::eventFilter(QObject* watched, QEvent* event) {
    if (!following_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() == Qt::NoButton) {
            stopFollowing();
        } else {
            window_->move(move->globalPosition().toPoint() - grabOffset_);
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) stopFollowing();
    return QObject::eventFilter(watched, event);
}

}  // namespace tarvina
