// Saved design settings of the thumbwheel: defaults for a new instance, reading and writing.
#include <limits>

#include "controls/thumbwheel/bvl_wheel.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {

// Saved settings may come as numbers, booleans or their texts; anything unreadable, or a number
// that does not fit the property's width, reads as the default.
int32_t read32(const PropertyBag& bag, const QString& key, int32_t fallback) {
    const QVariant v = bag.ReadProperty(key, fallback);
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // Colours are kept as unsigned words (0x80000012) as often as signed ones.
    if (!ok || n < std::numeric_limits<int32_t>::min() ||
        n > std::numeric_limits<uint32_t>::max()) {
        return fallback;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(n));
}

int16_t read16(const PropertyBag& bag, const QString& key, int16_t fallback) {
    const QVariant v = bag.ReadProperty(key, fallback);
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max()) {
        return fallback;
    }
    return static_cast<int16_t>(n);
}

bool readBool(const PropertyBag& bag, const QString& key, bool fallback) {
    const QVariant v = bag.ReadProperty(key, toBool16(fallback));
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok) return n != 0;
    return v.toBool();  // "True" / "False"
}

void writeBool(PropertyBag& bag, const QString& key, bool value, bool fallback) {
    bag.WriteProperty(key, static_cast<int>(toBool16(value)), static_cast<int>(toBool16(fallback)));
}

constexpr int32_t kArrowColour = static_cast<int32_t>(0x80000012u);
constexpr int32_t kArrowHover = static_cast<int32_t>(0x8000000Eu);
constexpr int32_t kBackColour = static_cast<int32_t>(0x8000000Fu);
constexpr int32_t kWheelElapsed = static_cast<int32_t>(0x8000000Fu);
constexpr int32_t kWheelRemain = static_cast<int32_t>(0x8000000Eu);

}  // namespace

void bvlWHEEL::InitProperties() {
    allowedInput_ = 3;
    arrowColour_ = kArrowColour;
    arrowHover_ = kArrowHover;
    backColour_ = kBackColour;
    bevelAutoAdjust_ = true;
    bevelHeight_ = 0;
    biColourUsage_ = 2;
    buttonShape_ = 1;
    frameShape_ = 2;
    hideNotches_ = false;
    incrementDirection_ = 0;
    max_ = 100;
    min_ = 0;
    orientation_ = 0;
    spinOver_ = true;
    value_ = 50;
    wheelElapsed_ = kWheelElapsed;
    wheelRemain_ = kWheelRemain;
}

void bvlWHEEL::ReadProperties(const PropertyBag& bag) {
    // Taken as stored: no range checks, no colour adjustment, no drawing.
    readingProperties_ = true;
    allowedInput_ = read32(bag, QStringLiteral("AllowedInput"), 3);
    arrowColour_ = read32(bag, QStringLiteral("ArrowColour"), kArrowColour);
    arrowHover_ = read32(bag, QStringLiteral("ArrowHover"), kArrowHover);
    backColour_ = read32(bag, QStringLiteral("BackColour"), kBackColour);
    bevelAutoAdjust_ = readBool(bag, QStringLiteral("BevelAutoAdjust"), true);
    bevelHeight_ = read16(bag, QStringLiteral("BevelHeight"), 0);
    biColourUsage_ = read32(bag, QStringLiteral("BiColourUsage"), 2);
    buttonShape_ = read32(bag, QStringLiteral("ButtonShape"), 1);
    frameShape_ = read32(bag, QStringLiteral("FrameShape"), 2);
    hideNotches_ = readBool(bag, QStringLiteral("HideNotches"), false);
    incrementDirection_ = read32(bag, QStringLiteral("IncrementDirection"), 0);
    max_ = read16(bag, QStringLiteral("Max"), 100);
    min_ = read16(bag, QStringLiteral("Min"), 0);
    orientation_ = read32(bag, QStringLiteral("Orientation"), 0);
    spinOver_ = readBool(bag, QStringLiteral("SpinOver"), true);
    value_ = read16(bag, QStringLiteral("Value"), 50);
    wheelElapsed_ = read32(bag, QStringLiteral("WheelElapsed"), kWheelElapsed);
    wheelRemain_ = read32(bag, QStringLiteral("WheelRemain"), kWheelRemain);
    readingProperties_ = false;
}

void bvlWHEEL::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("AllowedInput"), allowedInput_, 3);
    bag.WriteProperty(QStringLiteral("ArrowColour"), arrowColour_, kArrowColour);
    bag.WriteProperty(QStringLiteral("ArrowHover"), arrowHover_, kArrowHover);
    bag.WriteProperty(QStringLiteral("BackColour"), backColour_, kBackColour);
    writeBool(bag, QStringLiteral("BevelAutoAdjust"), bevelAutoAdjust_, true);
    bag.WriteProperty(QStringLiteral("BevelHeight"), bevelHeight_, int16_t{0});
    bag.WriteProperty(QStringLiteral("BiColourUsage"), biColourUsage_, 2);
    bag.WriteProperty(QStringLiteral("ButtonShape"), buttonShape_, 1);
    bag.WriteProperty(QStringLiteral("FrameShape"), frameShape_, 2);
    writeBool(bag, QStringLiteral("HideNotches"), hideNotches_, false);
    bag.WriteProperty(QStringLiteral("IncrementDirection"), incrementDirection_, 0);
    bag.WriteProperty(QStringLiteral("Max"), max_, int16_t{100});
    bag.WriteProperty(QStringLiteral("Min"), min_, int16_t{0});
    bag.WriteProperty(QStringLiteral("Orientation"), orientation_, 0);
    writeBool(bag, QStringLiteral("SpinOver"), spinOver_, true);
    bag.WriteProperty(QStringLiteral("Value"), value_, int16_t{50});
    bag.WriteProperty(QStringLiteral("WheelElapsed"), wheelElapsed_, kWheelElapsed);
    bag.WriteProperty(QStringLiteral("WheelRemain"), wheelRemain_, kWheelRemain);
}

}  // namespace tarvina
