#pragma once
// A drawing surface that keeps what is drawn on it (a persistent image in pixel scale), with the
// few drawing operations the painted controls need, and a widget that shows such a surface.
//
// Colours are the program's 32-bit values with red in the low byte (0x00BBGGRR).

#include <QImage>
#include <QWidget>
#include <cstdint>

namespace tarvina {

inline QRgb toQRgb(int32_t colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
inline int32_t fromQRgb(QRgb rgb) { return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16); }

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height);

    int ScaleWidth() const { return image_.width(); }
    int ScaleHeight() const { return image_.height(); }
    QSize size() const { return image_.size(); }

    // Keeps the drawing at the top left; new area takes the background colour.
    void resize(int width, int height);

    // Setting the background colour clears the surface to it, as a picture box does.
    void setBackColor(int32_t colour);
    int32_t BackColor() const { return backColor_; }

    void PSet(int x, int y, int32_t colour);
    // Colour at (x, y), or -1 outside the surface.
    int32_t Point(int x, int y) const;
    // From (x1, y1) to (x2, y2); the last point is not drawn.
    void Line(int x1, int y1, int x2, int y2, int32_t colour);

    // Copies the rectangle `from` of src into `to` here, stretched with nearest-pixel sampling and
    // no blending. Both rectangles are clipped to their surfaces.
    void stretchFrom(const Surface& src, const QRect& from, const QRect& to);

    const QImage& image() const { return image_; }
    QImage& image() { return image_; }

  private:
    QImage image_{0, 0, QImage::Format_RGB32};
    int32_t backColor_ = 0;
};

// A widget that shows its surface and nothing else; paint requests redraw from the surface, so
// whatever was drawn stays until it is drawn over. The surface follows the widget's size.
class SurfaceWidget : public QWidget {
    Q_OBJECT
  public:
    explicit SurfaceWidget(QWidget* parent = nullptr);

    Surface& surface();
    const Surface& surface() const;
    // Shows what has been drawn (the window is refreshed from its image).
    void refresh() { update(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    mutable Surface surface_;
};

}  // namespace tarvina
