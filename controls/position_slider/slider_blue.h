#pragma once
// A horizontal position bar: a blue bar grows from the left to show a share in per cent, and the
// user presses or drags on it to choose a new one, reported through ValueChanged. Coordinates are
// twips (15 to a pixel); the owner's value() is ignored while the user drags.

#include <cstdint>
#include <functional>

#include "platform/picture.h"
#include "platform/picture_widget.h"

namespace tarvina {

class SliderBlue : public PictureWidget {
    Q_OBJECT
  public:
    explicit SliderBlue(QWidget* parent = nullptr);
    ~SliderBlue() override;

    void value(double position);  // per cent; 0 leaves the bar, ignored while dragging
    float ValueH(float x) const;  // x in twips -> per cent of the track
    std::function<void(int32_t& NewPos)> ValueChanged;

    bool dragging() const;
    int barWidthTwips() const;  // width of the blue bar, twips

    // The picture stretched over the bar (the artwork's, or a drawn blue bar without it).
    Picture barPicture() const { return picture(); }

  protected:
    void paint(QPainter& painter, const QRect& area) override;
    void pointer(Pointer kind, QMouseEvent* event) override;

  private:
    double trackWidth() const;  // Image2, as wide and tall as the control (twips)
    double trackHeight() const;
    bool inBand(float y) const;  // vertically inside the live band
    void moveBar(float x);       // Image1's width := x
    void report(float x);        // ValueChanged with ValueH(x) rounded
    void press(float x);
    void drag(float x, float y);
    void release(float x, float y);

    bool dragging_ = false;
    int barWidth_ = 15;  // Image1's width in twips; one pixel at design
};

}  // namespace tarvina
