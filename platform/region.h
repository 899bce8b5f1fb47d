#pragma once
// Pixel regions with the outline rules of a Windows desktop: rectangles, ellipses and rounded
// rectangles given by their corners with right and bottom exclusive, exclusive-or and union
// combination, a point test and conversion to a widget mask.
//
// A region is a plain value: a set of pixels kept as sorted, disjoint runs per row. Handing one to
// a widget (setWindowRegion) copies it into the widget's mask, after which the widget owns it.

#include <QRegion>
#include <cstdint>
#include <vector>

class QWidget;

namespace tarvina {

class Region {
  public:
    // The empty region.
    Region() = default;

    // Pixels x in [left, right), y in [top, bottom); reversed corners are swapped.
    static Region rect(int left, int top, int right, int bottom);
    // The ellipse inscribed in the box; like roundRect with the whole box as the corner ellipse.
    static Region ellipse(int left, int top, int right, int bottom);
    // Rectangle whose corners are cut by an ellipse of the given width and height. As the desktop
    // does it, the pixels covered are those of the box [left, right - 1) x [top, bottom - 1).
    static Region roundRect(int left, int top, int right, int bottom, int ellipseWidth,
                            int ellipseHeight);

    Region& combineXor(const Region& other);
    Region& combineOr(const Region& other);

    bool contains(int x, int y) const;
    bool isEmpty() const { return rows_.empty(); }
    // Smallest rectangle holding every pixel; null for the empty region.
    QRect bounds() const;
    // Number of pixels, for tests and checks.
    int64_t area() const;

    QRegion toQRegion() const;

    friend bool operator==(const Region& a, const Region& b) {
        return a.top_ == b.top_ && a.rows_ == b.rows_;
    }

  private:
    struct Run {
        int x0;  // first pixel
        int x1;  // one past the last pixel
        friend bool operator==(const Run&, const Run&) = default;
    };
    using Row = std::vector<Run>;

    int top_ = 0;            // y of rows_[0]
    std::vector<Row> rows_;  // no empty rows at either end

    enum class Op { Xor, Or };
    Region& combine(const Region& other, Op op);
    void trim();
    static Row merge(const Row& a, const Row& b, Op op);
};

// Gives the widget its outline: only the region's pixels are drawn and receive the mouse. A null
// handle (nullptr) removes the outline, so the whole widget shows.
void setWindowRegion(QWidget* widget, const Region* region);

}  // namespace tarvina
