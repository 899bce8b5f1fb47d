#include "player/window_mover.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/desktop.h"

namespace tarvina {

WindowMover::WindowMover(QWidget* window) : QObject(window), window_(window) {}

// The move starts at the first motion with the button still held, not at the press: a press and
// release with no motion between them (a click) moves nothing, where the desktop's move, asked
// for after the release, would follow the pointer until the next click.
bool WindowMover::begin(QPoint pressedAt) {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    armed_ = true;
    // From the press, not from where the pointer is now: on a busy machine it has moved on by
    // the time the press is handled, and the deck would lag behind it by that much.
    grabOffset_ = pressedAt - window_->frameGeometry().topLeft();
    qApp->installEventFilter(this);
    return true;
}

void WindowMover::startMoving(Qt::MouseButtons held) {
    armed_ = false;
    // Qt asks an X11 window manager for a move with the left button; one made with another
    // button would end on no release the manager expects, and the next move would start from the
    // old press. Such a move the window makes itself. A compositor moves with any button.
    const bool placed = compositorPlacesWindows();
    QWindow* handle = window_->windowHandle();
    if (handle && (placed || held == Qt::LeftButton) && handle->startSystemMove()) {
        qApp->removeEventFilter(this);
        if (placed) releaseButtons(handle);
        return;
    }
    following_ = true;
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
    armed_ = false;
    following_ = false;
    qApp->removeEventFilter(this);
}

bool WindowMover::eventFilter(QObject* watched, QEvent* event) {
    if (!armed_ && !following_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() == Qt::NoButton) {
            stopFollowing();  // the release went elsewhere
            return false;
        }
        if (armed_) startMoving(move->buttons());
        if (following_) window_->move(move->globalPosition().toPoint() - grabOffset_);
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) stopFollowing();
    return QObject::eventFilter(watched, event);
}

}  // namespace tarvina
