// Saved design settings of the thumbwheel: defaults for a new instance, reading and writing.
#include <limits>
#include <span>
#include <variant>

#include "controls/thumbwheel/bvl_wheel.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {

// Saved settings may come as numbers, booleans or their texts; anything unreadable, or a number
// that does not fit the property's width, reads as the default.
int32_t read32(const PropertyBag& bag, const QString& key, int32_t fallback) {
    // The default goes in as the value for a missing key, so a missing setting and a stored one
    // pass through the same checks.
    const QVariant v = bag.ReadProperty(key, fallback);
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // Colours are kept as unsigned words (0x80000012) as often as signed ones.
    if (!ok || n < std::numeric_limits<int32_t>::min() ||
        n > std::numeric_limits<uint32_t>::max()) {
        return fallback;
    }
    // Going through uint32_t brings both spellings of a colour to the same bits: 0x80000012 read
    // as 2147483666 becomes -2147483630, and a stored -2147483630 stays as it is.
    return static_cast<int32_t>(static_cast<uint32_t>(n));
}

int16_t read16(const PropertyBag& bag, const QString& key, int16_t fallback) {
    const QVariant v = bag.ReadProperty(key, fallback);
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // Unlike read32 this takes no unsigned spellings: 40000 gives the default and does not wrap to
    // a negative number.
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
    // Any number other than zero counts as true, so 1 and -1 read alike, also when stored as text.
    // Only text that is not a number goes on to toBool.
    if (ok) return n != 0;
    return v.toBool();  // "True" / "False"
}

void writeBool(PropertyBag& bag, const QString& key, bool value, bool fallback) {
    // Value and default are both written as numbers of the same type, a form that readBool takes
    // back through its numeric branch.
    bag.WriteProperty(key, static_cast<int>(toBool16(value)), static_cast<int>(toBool16(fallback)));
}

// These have the top bit set and do not fit a signed literal, so they are written unsigned and
// cast; as int32_t they are negative.
constexpr int32_t kArrowColour = static_cast<int32_t>(0x80000012u);
constexpr int32_t kArrowHover = static_cast<int32_t>(0x8000000Eu);
constexpr int32_t kBackColour = static_cast<int32_t>(0x8000000Fu);
constexpr int32_t kWheelElapsed = static_cast<int32_t>(0x8000000Fu);
constexpr int32_t kWheelRemain = static_cast<int32_t>(0x8000000Eu);

// Inherits from several lambdas and merges their call operators into one overload set, so that
// std::visit picks the lambda matching the type of the member pointer.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// The type a pointer to a member points at.
template <class Pointer>
struct FieldOf;
// Splits a member pointer type into its class and the member's type: int16_t bvlWHEEL::* yields
// int16_t.
template <class C, class T>
struct FieldOf<T C::*> {
    using type = T;
};
template <class Pointer>
using FieldType = typename FieldOf<Pointer>::type;

}  // namespace

// Each saved setting once: its name, the field it fills and its default.
struct bvlWHEEL::Setting {
    const char* name;
    // The alternative held here decides how a setting is read, written and narrowed, so it must
    // match the declared type of the field.
    std::variant<int32_t bvlWHEEL::*, int16_t bvlWHEEL::*, bool bvlWHEEL::*> field;
    // One 32-bit slot serves all three kinds: booleans are kept as 0 or 1, and defaults of 16-bit
    // fields must fit int16_t because they are narrowed by a cast without a check.
    int32_t fallback;
};

std::span<const bvlWHEEL::Setting> bvlWHEEL::settings() {
    // Static, so the returned span stays valid after the call. A row added here is at once given
    // its default, read and written by the three methods below.
    static const Setting table[] = {
        {"AllowedInput", &bvlWHEEL::allowedInput_, 3},
        {"ArrowColour", &bvlWHEEL::arrowColour_, kArrowColour},
        {"ArrowHover", &bvlWHEEL::arrowHover_, kArrowHover},
        {"BackColour", &bvlWHEEL::backColour_, kBackColour},
        {"BevelAutoAdjust", &bvlWHEEL::bevelAutoAdjust_, true},
        {"BevelHeight", &bvlWHEEL::bevelHeight_, 0},
        {"BiColourUsage", &bvlWHEEL::biColourUsage_, 2},
        {"ButtonShape", &bvlWHEEL::buttonShape_, 1},
        {"FrameShape", &bvlWHEEL::frameShape_, 2},
        {"HideNotches", &bvlWHEEL::hideNotches_, false},
        {"IncrementDirection", &bvlWHEEL::incrementDirection_, 0},
        {"Max", &bvlWHEEL::max_, 100},
        {"Min", &bvlWHEEL::min_, 0},
        {"Orientation", &bvlWHEEL::orientation_, 0},
        {"SpinOver", &bvlWHEEL::spinOver_, true},
        {"Value", &bvlWHEEL::value_, 50},
        {"WheelElapsed", &bvlWHEEL::wheelElapsed_, kWheelElapsed},
        {"WheelRemain", &bvlWHEEL::wheelRemain_, kWheelRemain},
    };
    return table;
}

void bvlWHEEL::InitProperties() {
    for (const Setting& s : settings()) {
        // Assigns the fields directly, past the setters, so nothing is checked, reported or drawn.
        // The cast narrows the default to the field's type, such as 50 to int16_t for Value.
        std::visit(
            [&](auto field) { this->*field = static_cast<FieldType<decltype(field)>>(s.fallback); },
            s.field);
    }
}

void bvlWHEEL::ReadProperties(const PropertyBag& bag) {
    // Taken as stored: no range checks, no colour adjustment, no drawing.
    readingProperties_ = true;
    // The strip and the face keep showing the earlier settings until BuildWheelStrip runs again.
    for (const Setting& s : settings()) {
        const QString name = QString::fromLatin1(s.name);
        std::visit(Overloaded{
                       [&](int32_t bvlWHEEL::*f) { this->*f = read32(bag, name, s.fallback); },
                       [&](int16_t bvlWHEEL::*f) {
                           this->*f = read16(bag, name, static_cast<int16_t>(s.fallback));
                       },
                       [&](bool bvlWHEEL::*f) { this->*f = readBool(bag, name, s.fallback != 0); },
                   },
                   s.field);
    }
    readingProperties_ = false;
}

void bvlWHEEL::WriteProperties(PropertyBag& bag) const {
    for (const Setting& s : settings()) {
        const QString name = QString::fromLatin1(s.name);
        std::visit(Overloaded{
                       [&](int32_t bvlWHEEL::*f) { bag.WriteProperty(name, this->*f, s.fallback); },
                       [&](int16_t bvlWHEEL::*f) {
                           // The default is narrowed to the field's own width, so that value and
                           // default reach the bag as the same type.
                           bag.WriteProperty(name, this->*f, static_cast<int16_t>(s.fallback));
                       },
                       [&](bool bvlWHEEL::*f) { writeBool(bag, name, this->*f, s.fallback != 0); },
                   },
                   s.field);
    }
}

}  // namespace tarvina
