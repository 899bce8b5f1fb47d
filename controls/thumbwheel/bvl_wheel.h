#pragma once
// A thumbwheel seen edge-on: bevelled frame, shaded face with moving notches, an integer Value
// between Min and Max. Dragging turns it one phase per pixel; three phases make one unit.
//
// Built from three children: picFRAME (the bevel ring, takes the focus), picWHEEL (hidden, holds
// the pre-rendered face lines) and tmrWHEEL (50 ms auto-spin while an arrow button is held).
// Colours are 0x00BBGGRR values or system-colour codes (bit 31 set, index in the low 24 bits).

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "controls/shape_colour/mdl_shpclr.h"
#include "platform/message_box.h"
#include "platform/property_bag.h"
#include "platform/region.h"
#include "platform/surface.h"

class QTimer;

namespace tarvina {

class bvlWHEEL : public SurfaceWidget {
    Q_OBJECT
  public:
    // name: the name the host form knows this control by (the title of its Value error boxes).
    bvlWHEEL(const QString& name, QWidget* parent = nullptr,
             MessageService* messages = &desktopMessages());
    ~bvlWHEEL() override;

    // Bounded by AllowedInput bit 2; a rejected value shows an error box and changes nothing.
    // SetValue turns the wheel towards v (Spin and Change on the way), then stores v exactly; a
    // change of more than 10922 units does not fit the step count and throws OverflowError.
    int16_t Value() const;
    void SetValue(int16_t v);
    int16_t Min() const;
    void SetMin(int16_t v);
    int16_t Max() const;
    void SetMax(int16_t v);

    // Bit 1: mouse input is handled; bit 2: Value, Min and Max may be assigned.
    int32_t AllowedInput() const { return allowedInput_; }
    void SetAllowedInput(int32_t v);
    int32_t ArrowColour() const { return arrowColour_; }
    void SetArrowColour(int32_t colour);
    int32_t ArrowHover() const { return arrowHover_; }
    void SetArrowHover(int32_t colour);
    int32_t BackColour() const { return backColour_; }
    void SetBackColour(int32_t colour);  // kept light and moderately saturated (AdjustColour)
    bool BevelAutoAdjust() const { return bevelAutoAdjust_; }
    void SetBevelAutoAdjust(bool v);
    int16_t BevelHeight() const { return bevelHeight_; }
    void SetBevelHeight(int16_t v);
    // Two wheel colours on the face: 0 never, 1 while dragged, 2 while focused, 3 always.
    int32_t BiColourUsage() const { return biColourUsage_; }
    void SetBiColourUsage(int32_t v);
    // -1 no arrow buttons; 0 square, 1 round, 2 rounded-square buttons at both ends.
    int32_t ButtonShape() const { return buttonShape_; }
    void SetButtonShape(int32_t v);
    // 0 rectangle, 1 ellipse, 2 rounded corners, 3 fully rounded ends.
    int32_t FrameShape() const { return frameShape_; }
    void SetFrameShape(int32_t v);
    bool HideNotches() const { return hideNotches_; }
    void SetHideNotches(bool v);
    // The control's own window.
    const QWidget* hWnd() const { return this; }
    // Movement that increases Value: 0 right, 1 left (horizontal); 2 up, 3 down (vertical).
    int32_t IncrementDirection() const { return incrementDirection_; }
    void SetIncrementDirection(int32_t v);
    // 0 horizontal, 1 vertical; the layout keeps it equal to the control's proportions.
    int32_t Orientation() const { return orientation_; }
    void SetOrientation(int32_t v);
    bool SpinOver() const { return spinOver_; }
    void SetSpinOver(bool v);
    int32_t WheelElapsed() const { return wheelElapsed_; }
    void SetWheelElapsed(int32_t colour);
    int32_t WheelRemain() const { return wheelRemain_; }
    void SetWheelRemain(int32_t colour);

    // The text a property browser shows for the property (empty for an unknown name).
    static QString PropertyDescription(const QString& property);
    // Light, moderately saturated version of a colour; a colour that needs no change (also a
    // system-colour code) is returned as given.
    static int32_t AdjustColour(int32_t colour);

    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    std::function<void()> Change;                // after each unit step of Value
    std::function<void(int16_t SpinSign)> Spin;  // after each phase step
    // A property was assigned, so the host form should save it.
    std::function<void(const QString& property)> PropertyChanged;

    // Painting steps, public so the frame, strip and face can be rebuilt and timed on their own.
    void DrawFrame();
    void BuildWheelStrip();
    void PaintWheel();
    void DrawButtons();

    // Inspection of the internal state, for tests and tools.
    int16_t wheelPhase() const { return wheelPhase_; }
    bool dragging() const { return dragging_; }
    bool hasFocusedFrame() const { return hasFocus_; }
    int32_t button1State() const { return button1State_; }
    int32_t button2State() const { return button2State_; }
    const Region& controlRegion() const { return controlRegion_; }
    const std::optional<Region>& frameRegion() const { return frameRegion_; }
    const std::optional<Region>& button1Region() const { return button1Region_; }
    const std::optional<Region>& button2Region() const { return button2Region_; }
    SurfaceWidget* picFRAME() const { return picFRAME_; }
    SurfaceWidget* picWHEEL() const { return picWHEEL_; }
    QTimer* tmrWHEEL() const { return tmrWHEEL_; }
    // The face rectangle inside the bevel, in the control's pixels.
    QRect faceRect() const;
    // One tick of tmrWHEEL (the timer calls it every 50 ms while it runs).
    void tmrWHEEL_Timer();
    // Turns the wheel by whole units towards a higher Value (negative: lower), as a drag of
    // three pixels per unit in its increasing direction does; a mouse-wheel notch is one unit.
    void turnUnits(int units);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void pointer(Pointer kind, QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void StepWheel(int16_t steps);
    void layoutControl();  // the resize handling
    void reportChanged(const QString& property);
    void rejected(const QString& title, const QString& text);
    bool horizontal() const { return orientation_ != 1; }
    bool hasButtons() const { return buttonShape_ >= 0; }
    int32_t shownFrameShape() const;
    double elapsedFraction() const;
    bool inButton1(int x, int y) const;
    bool inButton2(int x, int y) const;
    void pressAt(QPointF pos);
    void dragTo(QPointF pos);
    void releaseAt(QPointF pos);
    // After input: buttons whose look changed are drawn again (which paints the face), else the
    // face alone is painted.
    void repaintAfterInput(int32_t old1, int32_t old2);
    // On a dense screen: the strip in device pixels, and the face painted from it.
    void buildFineStrip();
    void paintFineFace(int first, int second, int part1);

    QString name_;
    MessageService* messages_;
    SurfaceWidget* picFRAME_;
    SurfaceWidget* picWHEEL_;
    QTimer* tmrWHEEL_;

    // Properties, saved and read by the one list of them in settings().
    struct Setting;
    static std::span<const Setting> settings();
    int32_t allowedInput_ = 3;
    int32_t arrowColour_ = static_cast<int32_t>(0x80000012u);
    int32_t arrowHover_ = static_cast<int32_t>(0x8000000Eu);
    int32_t backColour_ = static_cast<int32_t>(0x8000000Fu);
    bool bevelAutoAdjust_ = true;
    int16_t bevelHeight_ = 0;
    int32_t biColourUsage_ = 2;
    int32_t buttonShape_ = 1;
    int32_t frameShape_ = 2;
    bool hideNotches_ = false;
    int32_t incrementDirection_ = 0;
    int16_t max_ = 100;
    int16_t min_ = 0;
    int32_t orientation_ = 0;
    bool spinOver_ = true;
    int16_t value_ = 50;
    int32_t wheelElapsed_ = static_cast<int32_t>(0x8000000Fu);
    int32_t wheelRemain_ = static_cast<int32_t>(0x8000000Eu);

    // State.
    int16_t wheelPhase_ = 0;
    bool dragging_ = false;
    bool hasFocus_ = false;
    int32_t button1State_ = 0;  // bit 1 pressed, bit 2 cursor over
    int32_t button2State_ = 0;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
    int wheelAngle_ = 0;  // mouse-wheel turn not yet making a whole notch (fine-grained wheels)
    Region controlRegion_;
    std::optional<Region> frameRegion_;
    std::optional<Region> button1Region_;
    std::optional<Region> button2Region_;
    bool layoutBusy_ = false;
    bool readingProperties_ = false;
    bool terminating_ = false;
    std::vector<HLSColour> shading_;  // one record per pixel along the face
    std::vector<int16_t> cylinder_;   // plain cylinder luminance of the colour set being built
    Surface fineStrip_;               // the strip in device pixels, on a dense screen only
};

}  // namespace tarvina
