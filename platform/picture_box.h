#pragma once
// A picture box: shows one picture from its top-left corner on its back colour, can size itself
// to the picture, and reports mouse presses and clicks to its owner.

#include <QColor>
#include <QWidget>
#include <functional>

class QPainter;

#include "platform/mouse_buttons.h"
#include "platform/picture.h"
#include "platform/picture_widget.h"

namespace tarvina {

// Fills a widget with a plain back colour, as the window's frames and picture boxes have.
void setBackColour(QWidget* widget, const QColor& colour);

// Paints a picture from the top-left corner at its logical size. A picture whose pixels do not
// meet the screen's one to one (a 1x picture on a dense screen, a fractional ratio) is resampled
// smoothly rather than pixel by pixel.
void paintPicture(QPainter& painter, const QImage& picture);

class PictureBox : public PictureWidget {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setAutoSize(bool on);

    // Button as the platform reports it: 1 left, 2 right, 4 middle.
    std::function<void(int16_t button, int16_t shift, float x, float y)> onMouseDown;
    std::function<void()> onClick;

  protected:
    void pictureChanged() override { fit(); }
    void pointer(Pointer kind, QMouseEvent* event) override;

  private:
    void fit();
    void press(QMouseEvent* event);
    void release(QMouseEvent* event);
    bool autoSize_ = false;
    bool pressed_ = false;
};

// A shape control: an outlined or filled rectangle, optionally hatched. Never takes the mouse.
class ShapeBox : public QWidget {
    Q_OBJECT
  public:
    struct Style {
        QColor border = Qt::black;
        int borderWidth = 1;
        bool filled = false;
        QColor fill = Qt::gray;
        Qt::BrushStyle hatch = Qt::SolidPattern;
    };
    ShapeBox(const Style& style, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Style style_;
};

}  // namespace tarvina
