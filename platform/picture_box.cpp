/*
 * Draws a picture from its widget's corner, turns mouse events into press and click callbacks, and
 * draws bordered rectangles. PictureWidget sends its mouse events to pointer(), which sorts them
 * into press() and release(); pressed_ carries the state from one to the other. A change of
 * picture or of the auto-size setting runs fit().
 */
#include "platform/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvina {

PictureBox::PictureBox(QWidget* parent) : PictureWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Stays off until setBackColour turns it on, so a box without a back colour lets its parent
    // show through.
    setAutoFillBackground(false);
}

void PictureBox::setAutoSize(bool on) {
    autoSize_ = on;
    fit();
}

void setBackColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void PictureBox::fit() {
    if (autoSize_ && picture()) {
        resize(picture()->deviceIndependentSize().toSize());
    }
}

void paintPicture(QPainter& painter, const QImage& picture) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, 0), picture);
}

void PictureBox::pointer(Pointer kind, QMouseEvent* event) {
    switch (kind) {
        case Pointer::Press:
            press(event);
            break;
        case Pointer::Release:
            release(event);
            break;
        default:
            PictureWidget::pointer(kind, event);  // a double-click is a press again
            break;
    }
}

void PictureBox::press(QMouseEvent* event) {
    pressed_ = true;
    const QPointF p = event->position();
    // The button that went down, as the platform reports a press.
    if (onMouseDown) {
        onMouseDown(platformButtons(event->button()), platformShift(event->modifiers()),
                    static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
}

void PictureBox::release(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    // A press of any button arms the click, but only a left release inside the box fires it.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->pos()) &&
        onClick) {
        onClick();
    }
}

ShapeBox::ShapeBox(const Style& style, QWidget* parent) : QWidget(parent), style_(style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pen is centred on its path, so a border 3 wide needs an inset of 1.5 to stay inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(style_.borderWidth / 2.0, style_.borderWidth / 2.0,
                                             -style_.borderWidth / 2.0, -style_.borderWidth / 2.0);
    if (style_.filled) {
        painter.fillRect(rect(), style_.fill);
        // SolidPattern stands for no hatch: painted as a brush it would cover the fill.
        if (style_.hatch != Qt::SolidPattern) {
            painter.fillRect(rect(), QBrush(style_.border, style_.hatch));
        }
    }
    QPen pen(style_.border, style_.borderWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
}

}  // namespace tarvina
