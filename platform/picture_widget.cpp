/*
 * Holds the picture and funnels Qt's mouse and paint events into the virtual pointer() and
 * paint(), which subclasses override. A new picture goes through pictureChanged() first, so a
 * subclass can resize before the repaint is queued.
 */
#include "platform/picture_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/picture_box.h"

namespace tarvina {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {}

void PictureWidget::setPicture(Picture picture) {
    // Compares handles, not pixels: an equal image loaded separately counts as different.
    if (picture_ == picture) return;
    picture_ = std::move(picture);
    pictureChanged();
    update();
}

void PictureWidget::paint(QPainter& painter, const QRect&) {
    if (ground_.isValid()) painter.fillRect(rect(), ground_);
    if (picture_) paintPicture(painter, *picture_);
}

// As a plain widget has it: a double-click is a press, and nothing is taken.
void PictureWidget::pointer(Pointer kind, QMouseEvent* event) {
    if (kind == Pointer::DoubleClick) {
        // The call is virtual, so a subclass that handles only Press still gets the second press
        // of a double-click.
        pointer(Pointer::Press, event);
        return;
    }
    event->ignore();
}

void PictureWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paint(painter, event->rect());
}

void PictureWidget::mousePressEvent(QMouseEvent* event) { pointer(Pointer::Press, event); }
void PictureWidget::mouseMoveEvent(QMouseEvent* event) { pointer(Pointer::Move, event); }
void PictureWidget::mouseReleaseEvent(QMouseEvent* event) { pointer(Pointer::Release, event); }
void PictureWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    pointer(Pointer::DoubleClick, event);
}

}  // namespace tarvina
