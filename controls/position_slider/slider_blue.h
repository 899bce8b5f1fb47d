#pragma once
// A horizontal position bar: a blue bar grows from the left to show a share in per cent, and the
// user presses or drags on it to choose a new one, reported through ValueChanged. Coordinates are
// twips (15 to a pixel); the owner's value() is ignored while the user drags.
//
// Contract used by the player window (the implementation may add members, not change these).

#include <QWidget>
#include <cstdint>
#include <functional>

namespace tarvina {

class SliderBlue : public QWidget {
    Q_OBJECT
public:
    explicit SliderBlue(QWidget* parent = nullptr);
    ~SliderBlue() override;

    void value(double position);   // per cent; 0 leaves the bar, ignored while dragging
    float ValueH(float x) const;   // x in twips -> per cent of the track
    std::function<void(int32_t& NewPos)> ValueChanged;

    bool dragging() const;
    int barWidthTwips() const;     // width of the blue bar, twips

    // (implementation details private)
};

}  // namespace tarvina
