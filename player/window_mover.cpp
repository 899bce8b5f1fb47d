#include "player/window_mover.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/desktop.h"

namespace tarvina {

WindowMover::WindowMover(QWidget* window) : QObject(window), window_(window) {}

bool WindowMover::begin() {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    QWindow* handle = window_->windowHandle();
    if (handle && handle->startSystemMove()) {
        if (compositorPlacesWindows()) releaseButtons(handle);
        return true;
    }
    // No system move here: follow the pointer ourselves until the button comes up.
    following_ = true;
    grabOffset_ = QCursor::pos() - window_->frameGeometry().topLeft();
    qApp->installEventFilter(this);
    return true;
}

// A compositor that places the windows (Wayland) ends a move on the button's release and keeps that
// release to itself, so the toolkit would go on believing the button is down on the deck: the deck
// would get every move and the keys would never light on hover until the next click. The releases
// are given here instead, queued behind the press; the compositor holds the pointer until the move
// ends anyway, so nothing comes in between. (Under X11 the toolkit makes up the release itself.)
void WindowMover::releaseButtons(QWindow* handle) {
    const QPointF global = QCursor::pos();
    const QPointF local = handle->mapFromGlobal(global.toPoint());
    Qt::MouseButtons down = QGuiApplication::mouseButtons();
    for (Qt::MouseButton button :
         {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton}) {
        if (!(down & button)) continue;
        down &= ~button;
        QCoreApplication::postEvent(
            handle, new QMouseEvent(QEvent::MouseButtonRelease, local, global, button, down,
                                    QGuiApplication::keyboardModifiers()));
    }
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
