/*
 * Builds pixel outlines row by row, combines them and turns them into widget masks. The shape
 * functions fill rows_ from top_ downwards; combineXor and combineOr merge two regions row by row
 * through merge(). Results that may have empty rows at either end pass through trim(), so that
 * isEmpty() can look at rows_ alone and equal pixel sets compare equal. setWindowRegion takes the
 * finished region to Qt.
 */
#include "platform/region.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tarvina {

namespace {
// Slack against rounding in the outline tests: a pixel centre that lies on the ellipse is inside.
constexpr double kEdgeSlack = 1e-9;
}  // namespace

Region Region::rect(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    Region r;
    // Checked after the swap, so a box without width or height gives the empty region with top_ at
    // 0.
    if (left == right || top == bottom) return r;
    r.top_ = top;
    r.rows_.assign(static_cast<size_t>(bottom - top), Row{Run{left, right}});
    return r;
}

Region Region::ellipse(int left, int top, int right, int bottom) {
    return roundRect(left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}

// Finds for each row how many pixels the corner ellipse cuts from both ends. With corners 0, 0,
// 11, 11 and an ellipse of 11 by 11, the box shrinks to 10 and the ellipse with it, so a and b are
// 5. Row 0 has its centre at 0.5, dy is 4.5 and half about 2.18; the inset is 2.32 rounded up to
// 3, which leaves pixels 3 to 6.
Region Region::roundRect(int left, int top, int right, int bottom, int ellipseWidth,
                         int ellipseHeight) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // The desktop's rounded outlines cover one pixel less at the right and the bottom than the
    // rectangle with the same corners.
    right -= 1;
    bottom -= 1;
    if (right <= left || bottom <= top) return Region();
    const int ew = std::min(right - left, std::abs(ellipseWidth));
    const int eh = std::min(bottom - top, std::abs(ellipseHeight));
    // An ellipse less than 2 pixels across rounds nothing off; right and bottom are already
    // reduced here, so rect() covers the same box as the rounded case.
    if (ew < 2 || eh < 2) return rect(left, top, right, bottom);

    const double a = ew / 2.0;
    const double b = eh / 2.0;
    const double topCentre = top + b;
    const double bottomCentre = bottom - b;
    Region r;
    r.top_ = top;
    r.rows_.reserve(static_cast<size_t>(bottom - top));
    for (int y = top; y < bottom; ++y) {
        const double cy = y + 0.5;
        // Rows between the two corner centres keep dy at 0 and run the full width.
        double dy = 0.0;
        if (cy < topCentre) {
            dy = topCentre - cy;
        } else if (cy > bottomCentre) {
            dy = cy - bottomCentre;
        }
        int inset = 0;
        if (dy > 0.0) {
            const double t = dy / b;
            const double half = a * std::sqrt(std::max(0.0, 1.0 - t * t));
            // Pixel centres within the corner ellipse; the same count is cut at both ends.
            inset = static_cast<int>(std::ceil(a - half - 0.5 - kEdgeSlack));
        }
        const int x0 = left + inset;
        const int x1 = right - inset;
        // A narrow tip can miss every pixel centre; such a row stays empty and trim() drops it if
        // it is at an end.
        r.rows_.push_back(x0 < x1 ? Row{Run{x0, x1}} : Row{});
    }
    r.trim();
    return r;
}

Region& Region::combineXor(const Region& other) { return combine(other, Op::Xor); }
Region& Region::combineOr(const Region& other) { return combine(other, Op::Or); }

// Sweeps the sorted boundaries of both rows and keeps the stretches that op selects. For [0, 10)
// and [4, 6) the boundaries are 0, 4, 6 and 10: Xor gives [0, 4) and [6, 10), Or gives [0, 10).
// The indices i and j only move forward, which relies on the runs being sorted and disjoint.
Region::Row Region::merge(const Row& a, const Row& b, Op op) {
    // Between two consecutive boundaries of either row, membership in both rows is constant.
    std::vector<int> xs;
    xs.reserve(2 * (a.size() + b.size()));
    for (const Run& run : a) xs.insert(xs.end(), {run.x0, run.x1});
    for (const Run& run : b) xs.insert(xs.end(), {run.x0, run.x1});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    Row out;
    size_t i = 0;
    size_t j = 0;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        const int p = xs[k];
        const int q = xs[k + 1];
        while (i < a.size() && a[i].x1 <= p) ++i;
        while (j < b.size() && b[j].x1 <= p) ++j;
        const bool inA = i < a.size() && a[i].x0 <= p;
        const bool inB = j < b.size() && b[j].x0 <= p;
        if (op == Op::Xor ? inA == inB : !(inA || inB)) continue;
        // Touching stretches are joined, so a set of pixels has one form only; operator== and the
        // banding in toQRegion() compare runs and depend on it.
        if (!out.empty() && out.back().x1 == p) {
            out.back().x1 = q;
        } else {
            out.push_back(Run{p, q});
        }
    }
    return out;
}

Region& Region::combine(const Region& other, Op op) {
    // With one side empty, both Xor and Or give the other side unchanged.
    if (other.isEmpty()) return *this;
    if (isEmpty()) {
        *this = other;
        return *this;
    }
    const int top = std::min(top_, other.top_);
    const int bottom = std::max(top_ + static_cast<int>(rows_.size()),
                                other.top_ + static_cast<int>(other.rows_.size()));
    static const Row kNone;
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(bottom - top));
    for (int y = top; y < bottom; ++y) {
        const int ia = y - top_;
        const int ib = y - other.top_;
        const Row& ra = ia >= 0 && ia < static_cast<int>(rows_.size()) ? rows_[ia] : kNone;
        const Row& rb =
            ib >= 0 && ib < static_cast<int>(other.rows_.size()) ? other.rows_[ib] : kNone;
        rows.push_back(merge(ra, rb, op));
    }
    // Replaced only after all rows are merged, so other may be this same region; Xor then leaves
    // nothing but empty rows, and trim() clears them.
    top_ = top;
    rows_ = std::move(rows);
    trim();
    return *this;
}

void Region::trim() {
    size_t first = 0;
    while (first < rows_.size() && rows_[first].empty()) ++first;
    size_t last = rows_.size();
    while (last > first && rows_[last - 1].empty()) --last;
    if (first == rows_.size()) {
        rows_.clear();
        // All empty regions share top_ 0, or operator== would tell them apart.
        top_ = 0;
        return;
    }
    // The tail goes first, because last is counted from the old front.
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(last), rows_.end());
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(first));
    top_ += static_cast<int>(first);
}

bool Region::contains(int x, int y) const {
    const int i = y - top_;
    if (i < 0 || i >= static_cast<int>(rows_.size())) return false;
    for (const Run& run : rows_[i]) {
        // Runs are sorted, so a pixel left of this one lies in a gap.
        if (x < run.x0) return false;
        if (x < run.x1) return true;
    }
    return false;
}

QRect Region::bounds() const {
    if (isEmpty()) return {};
    int x0 = INT32_MAX;
    int x1 = INT32_MIN;
    for (const Row& row : rows_) {
        // Rows inside the region can be empty after an Xor or between two separate shapes, and
        // have no front or back.
        if (row.empty()) continue;
        x0 = std::min(x0, row.front().x0);
        x1 = std::max(x1, row.back().x1);
    }
    return QRect(x0, top_, x1 - x0, static_cast<int>(rows_.size()));
}

int64_t Region::area() const {
    int64_t n = 0;
    for (const Row& row : rows_) {
        for (const Run& run : row) n += run.x1 - run.x0;
    }
    return n;
}

QRegion Region::toQRegion() const {
    // Rows with the same runs form one band of rectangles, which keeps masks small.
    std::vector<QRect> rects;
    size_t y = 0;
    while (y < rows_.size()) {
        size_t end = y + 1;
        while (end < rows_.size() && rows_[end] == rows_[y]) ++end;
        // An empty row adds no rectangle, so a gap between bands stays open.
        for (const Run& run : rows_[y]) {
            rects.emplace_back(run.x0, top_ + static_cast<int>(y), run.x1 - run.x0,
                               static_cast<int>(end - y));
        }
        y = end;
    }
    QRegion out;
    // setRects needs disjoint rectangles sorted by top and then left, with equal height within a
    // band; the loop above yields them in that order.
    if (!rects.empty()) out.setRects(rects.data(), static_cast<int>(rects.size()));
    return out;
}

void setWindowRegion(QWidget* widget, const Region* region) {
    if (widget == nullptr) return;
    if (region == nullptr) {
        widget->clearMask();
        return;
    }
    // The substitute is a single pixel at -2, -2, outside the widget, so nothing of it shows.
    if (region->isEmpty()) {
        // An empty mask means "no mask" to Qt; an empty outline must hide everything instead.
        widget->setMask(QRegion(-2, -2, 1, 1));
        return;
    }
    widget->setMask(region->toQRegion());
}

}  // namespace tarvina
