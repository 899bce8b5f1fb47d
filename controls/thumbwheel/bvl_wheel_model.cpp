// Properties, validation and the value model of the thumbwheel.
#include <QTimer>
#include <cstdlib>

#include "controls/thumbwheel/bvl_wheel.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {
// Subtracting the two comparisons gives -1, 0 or 1: for -5 it is 0 - 1 = -1.
int32_t sign(int32_t v) { return (v > 0) - (v < 0); }
const QString kBoxTitle = QStringLiteral("SpinWheel");
}  // namespace

// A null messages falls back to the desktop service, so rejected() can use the pointer without
// testing it. The timer is a child of the control, so Qt deletes it and the destructor only has to
// stop it.
bvlWHEEL::bvlWHEEL(const QString& name, QWidget* parent, MessageService* messages)
    : SurfaceWidget(parent),
      name_(name),
      messages_(messages != nullptr ? messages : &desktopMessages()),
      picFRAME_(new SurfaceWidget(this)),
      picWHEEL_(new SurfaceWidget(this)),
      tmrWHEEL_(new QTimer(this)) {
    setObjectName(name);
    picFRAME_->setObjectName(QStringLiteral("picFRAME"));
    picWHEEL_->setObjectName(QStringLiteral("picWHEEL"));
    tmrWHEEL_->setObjectName(QStringLiteral("tmrWHEEL"));
    // Stays hidden because it is only a store: BuildWheelStrip renders the face lines into its
    // surface, and PaintWheel stretches them from there onto the control's own surface.
    picWHEEL_->hide();
    tmrWHEEL_->setInterval(50);
    connect(tmrWHEEL_, &QTimer::timeout, this, [this] { tmrWHEEL_Timer(); });

    // The frame takes the focus; its mouse events are not the control's (a press on the bevel
    // ring starts no drag).
    picFRAME_->setFocusPolicy(Qt::StrongFocus);
    picFRAME_->setAttribute(Qt::WA_NoMousePropagation);
    // The frame holds the focus, so its events reach the control through this filter.
    picFRAME_->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(picFRAME_);
    setMouseTracking(true);
}

bvlWHEEL::~bvlWHEEL() {
    terminating_ = true;
    // The timer object outlives this destructor body, since Qt deletes children later; stopping it
    // here keeps a tick from reaching a half-destroyed control.
    tmrWHEEL_->stop();
    button1Region_.reset();
    button2Region_.reset();
}

void bvlWHEEL::reportChanged(const QString& property) {
    if (PropertyChanged) PropertyChanged(property);
}

void bvlWHEEL::rejected(const QString& title, const QString& text) {
    messages_->show(this, MessageIcon::Critical, title, text);
}

// --- Value model -----------------------------------------------------------------------------

void bvlWHEEL::StepWheel(int16_t steps) {
    // Directions 1 and 2 turn the wheel against the value. The value therefore moves by the sign
    // of steps * d, while the phase follows the sign of steps alone.
    const int32_t d = incrementDirection_ == 1 || incrementDirection_ == 2 ? -1 : 1;
    const int32_t s = sign(steps * d);
    int32_t n = std::abs(steps * d);
    if (!spinOver_) {
        // Distance in values, although n counts phase steps: near a limit fewer steps are taken.
        if (s < 0 && value_ - n < min_) n = value_ - min_;
        // With Value 98, Max 100 and n = 9, 98 + 9 > 100 cuts n to 2. Two phase steps raise the
        // value by at most one, so Max cannot be passed.
        if (s > 0 && value_ + n > max_) n = max_ - value_;
    }
    // Covers both a call with no steps and a wheel already at its limit: neither fires a callback
    // nor repaints.
    if (s * n == 0) return;
    const auto spinSign = static_cast<int16_t>(sign(steps));
    for (int32_t i = 1; i <= n; ++i) {
        wheelPhase_ = static_cast<int16_t>(wheelPhase_ + spinSign);
        if (wheelPhase_ > 8) wheelPhase_ = 0;
        if (wheelPhase_ < 0) wheelPhase_ = 8;
        // The phase cycles through 0 to 8 and the value moves at every third one, so any three
        // steps in a row change it exactly once, whatever the starting phase. From phase 7, three
        // steps visit 8, 0 and 1, and only 1 counts.
        if (wheelPhase_ == 1 || wheelPhase_ == 4 || wheelPhase_ == 7) {
            // Held in 32 bits so that one step past a Max of 32767 still compares as greater and
            // wraps to Min instead of overflowing.
            int32_t v = value_ + s;
            if (spinOver_) {
                if (s < 0 && v < min_) v = max_;
                if (s >= 0 && v > max_) v = min_;
            }
            value_ = checked16(v);
            // A handler already sees the new value here, but the face is not repainted until the
            // end of this step.
            if (Change) Change();
        }
        // Fires for each phase step, so about three times as often as Change, and reports the
        // wheel's direction rather than the value's.
        if (Spin) Spin(spinSign);
        PaintWheel();
    }
}

int16_t bvlWHEEL::Value() const { return value_; }

void bvlWHEEL::SetValue(int16_t v) {
    // Bit 2 of allowedInput_ also gates changes from code: without it this setter, like those for
    // Min and Max, returns with no message and no report.
    if ((allowedInput_ & 2) == 0) return;
    if (v < min_) {
        rejected(name_, QStringLiteral("Value must not be less than Min"));
        return;
    }
    if (v > max_) {
        rejected(name_, QStringLiteral("Value must not be greater than Max"));
        return;
    }
    const int32_t change = v - value_;
    // Three phase steps make one value step, and the sign is chosen so that StepWheel's own
    // inversion cancels out. Going from 50 to 52 in direction 1 gives steps = -6; there d = -1, so
    // s = 1 and n = 6, and the value rises while the phase runs backwards.
    const int16_t steps =
        checked16(incrementDirection_ == 1 || incrementDirection_ == 2 ? -3 * change : 3 * change);
    StepWheel(steps);
    // Needed when spinOver_ is off and the limit cuts the steps short. From 98 to 100 with Max
    // 100, six steps shrink to two, which can leave the value at 98 or 99.
    value_ = v;
    reportChanged(QStringLiteral("Value"));
}

int16_t bvlWHEEL::Min() const { return min_; }

void bvlWHEEL::SetMin(int16_t v) {
    if ((allowedInput_ & 2) == 0) return;
    // Value must stay inside the range at each call, so the order of calls matters. To go from
    // 0..100 with Value 50 to 200..300, set Max first, then Value, then Min.
    if (v > value_) {
        rejected(kBoxTitle, QStringLiteral("Min must not be greater than Value"));
        return;
    }
    // Reached only if Value itself lies above Max, which ReadProperties can leave behind;
    // otherwise the check against Value has already refused such a v.
    if (v > max_) {
        rejected(kBoxTitle, QStringLiteral("Min must not be greater than Max"));
        return;
    }
    min_ = v;
    reportChanged(QStringLiteral("Min"));
    // The split between the two colours depends on Min and Max, so it can shift although Value is
    // unchanged.
    PaintWheel();
}

int16_t bvlWHEEL::Max() const { return max_; }

void bvlWHEEL::SetMax(int16_t v) {
    if ((allowedInput_ & 2) == 0) return;
    if (v < value_) {
        rejected(kBoxTitle, QStringLiteral("Max must not be less than Value"));
        return;
    }
    if (v < min_) {
        rejected(kBoxTitle, QStringLiteral("Max must not be less than Min"));
        return;
    }
    max_ = v;
    reportChanged(QStringLiteral("Max"));
    PaintWheel();
}

// --- Colours ----------------------------------------------------------------------------------

int32_t bvlWHEEL::AdjustColour(int32_t colour) {
    const int32_t rgb = SysColour(colour);
    HLSColour hls = RGBToHLS(rgb);
    if (hls.Saturation < 60) hls.Saturation = 60;
    // The less saturated a colour, the lighter it must be: saturation 60 needs luminance 150,
    // saturation 100 needs 130. With saturation at least 60 this floor never exceeds 150, so it
    // cannot clash with the cap of 200.
    if (180.0 - hls.Saturation / 2.0 > hls.Luminance) {
        hls.Luminance = toInt16(180.0 - hls.Saturation / 2.0);
    }
    if (hls.Luminance > 200) hls.Luminance = 200;
    const int32_t adjusted = HLSToRGB(hls);
    // If nothing had to change, the colour goes back as it was given, so a system colour index is
    // kept rather than replaced by the RGB it currently stands for.
    return adjusted == rgb ? colour : adjusted;
}

void bvlWHEEL::SetArrowColour(int32_t colour) {
    arrowColour_ = colour;
    reportChanged(QStringLiteral("ArrowColour"));
    DrawButtons();
}

void bvlWHEEL::SetArrowHover(int32_t colour) {
    arrowHover_ = colour;
    reportChanged(QStringLiteral("ArrowHover"));
    DrawButtons();
}

void bvlWHEEL::SetBackColour(int32_t colour) {
    backColour_ = AdjustColour(colour);
    reportChanged(QStringLiteral("BackColour"));
    DrawFrame();
}

void bvlWHEEL::SetWheelElapsed(int32_t colour) {
    wheelElapsed_ = AdjustColour(colour);
    reportChanged(QStringLiteral("WheelElapsed"));
    // The colours are baked into the strip, so a repaint alone would still show the old one.
    BuildWheelStrip();
}

void bvlWHEEL::SetWheelRemain(int32_t colour) {
    wheelRemain_ = AdjustColour(colour);
    reportChanged(QStringLiteral("WheelRemain"));
    BuildWheelStrip();
}

// --- Other properties -------------------------------------------------------------------------

void bvlWHEEL::SetAllowedInput(int32_t v) {
    allowedInput_ = v;
    reportChanged(QStringLiteral("AllowedInput"));
}

void bvlWHEEL::SetSpinOver(bool v) {
    spinOver_ = v;
    reportChanged(QStringLiteral("SpinOver"));
}

void bvlWHEEL::SetBevelAutoAdjust(bool v) {
    bevelAutoAdjust_ = v;
    reportChanged(QStringLiteral("BevelAutoAdjust"));
    DrawFrame();
}

void bvlWHEEL::SetBevelHeight(int16_t v) {
    bevelHeight_ = v;
    reportChanged(QStringLiteral("BevelHeight"));
    DrawFrame();
}

void bvlWHEEL::SetBiColourUsage(int32_t v) {
    biColourUsage_ = v;
    reportChanged(QStringLiteral("BiColourUsage"));
    // Only selects which strip lines PaintWheel takes, so the strip need not be rebuilt.
    PaintWheel();
}

void bvlWHEEL::SetHideNotches(bool v) {
    hideNotches_ = v;
    reportChanged(QStringLiteral("HideNotches"));
    BuildWheelStrip();
}

void bvlWHEEL::SetIncrementDirection(int32_t v) {
    // A direction must suit the orientation; anything else is ignored without a word.
    const bool fits =
        (orientation_ == 0 && (v == 0 || v == 1)) || (orientation_ == 1 && (v == 2 || v == 3));
    if (!fits) return;
    incrementDirection_ = v;
    reportChanged(QStringLiteral("IncrementDirection"));
    // Changing direction swaps the ends at which the elapsed and remaining colours are drawn.
    PaintWheel();
}

QString bvlWHEEL::PropertyDescription(const QString& property) {
    struct Text {
        const char* name;
        const char* text;
    };
    static const Text kTexts[] = {
        {"AllowedInput", "Returns/sets the allowed input(s) for this control."},
        {"ArrowColour",
         "Returns/sets the colour of the arrow heads on the button portion of the control."},
        {"ArrowHover",
         "Returns/sets the colour of the arrow heads on the button portion of the control when "
         "the cursor is above it."},
        {"BackColour", "Returns/sets the basic background colour of the control."},
        {"BevelAutoAdjust",
         "Returns/sets a value which determines if the Bevel Height is automatically set."},
        {"BevelHeight",
         "Returns/sets the height (in pixels) of the bevel. Only functional when BevelAutoAdjust "
         "is set to False."},
        {"BiColourUsage",
         "Returns/sets a value which governs under which conditions that dual colours will be "
         "displayed on the control."},
        {"ButtonShape", "Returns/sets the shape of the button to use."},
        {"FrameShape", "Returns/sets the shape of the frame around the wheel to use."},
        {"HideNotches",
         "Returns/sets a value which determines if the notches in the wheel will be hidden or "
         "visible."},
        {"IncrementDirection",
         "Returns/sets a value which determines the direction in which the wheel must be moved "
         "to increment the value."},
        {"Max", "Returns/sets the maximum value that the control can attain."},
        {"Min", "Return/sets the minimum value that the control can attain."},
        {"Orientation", "Returns/sets the 2D orientation of the control."},
        {"SpinOver",
         "Returns/sets a value which determines if the value may cycle to Min once Max has been "
         "attained and vica versa."},
        {"Value", "Returns/sets an integer which is the current value of the control."},
        {"WheelElapsed",
         "Returns/sets the colour used to display the elapsed portion of the wheel when "
         "BiColourUsuage is active."},
        {"WheelRemain",
         "Returns/sets the colour used to display the remaining portion of the wheel when "
         "BiColourUsuage is active."},
    };
    for (const Text& t : kTexts) {
        if (property.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(t.text);
        }
    }
    // An unknown name gives a null string, not an error.
    return {};
}

}  // namespace tarvina
