#pragma once
// A drawing surface that keeps what is drawn on it (a persistent image in pixel scale), with the
// few drawing operations the painted controls need, and a widget that shows such a surface.
//
// Colours are the program's 32-bit values with red in the low byte (0x00BBGGRR).

#include <QImage>
#include <cstdint>

#include "platform/picture_widget.h"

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

// A picture widget whose picture is its surface, drawn on in place; paint requests redraw from the
// surface, so whatever was drawn stays until it is drawn over. The surface follows the widget's
// size.
//
// On a screen denser than one device pixel per logical pixel the widget can also keep a fine
// surface: the same area in the screen's own pixels, which it then shows instead. The plain
// surface stays the one a control's drawing arithmetic works on, in logical pixels; what the
// control does not draw finely comes from it, resampled smoothly.
class SurfaceWidget : public PictureWidget {
    Q_OBJECT
  public:
    explicit SurfaceWidget(QWidget* parent = nullptr);

    Surface& surface();
    const Surface& surface() const;
    // Shows what has been drawn (the window is refreshed from its image).
    void refresh() { update(); }

    // Device pixels per logical pixel of the screen the widget is on.
    double pixelRatio() const { return devicePixelRatioF(); }
    // True when the screen is dense enough for a fine surface to show more than the surface.
    bool drawsFinely() const { return pixelRatio() > 1.0; }
    // The fine surface, in device pixels, made from the surface (smoothly resampled) whenever the
    // widget's size or the ratio changed; empty at ratio 1. Once asked for, it is what shows.
    Surface& fineSurface();
    // Lays the surface's rectangle `area` (logical pixels) over the fine surface again.
    void refineFrom(const QRect& area);
    // The logical rectangle in device pixels of the fine surface.
    QRect toDevice(const QRect& logical) const;

  protected:
    void paint(QPainter& painter, const QRect& area) override;

  private:
    mutable Surface surface_;
    Surface fine_;
    bool fineShown_ = false;
};

}  // namespace tarvina
