// Saved design settings of the key, kept with the window that holds it.
#include <variant>

#include "controls/image_key/gui_button.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {

constexpr int32_t kDefaultMaskColor = 0xFF00FF;

QVariant bool16(bool b) { return QVariant::fromValue<int16_t>(toBool16(b)); }

// Merges the lambdas into one overload set, so std::visit calls the one that takes the member
// pointer type a row holds. A further field type in the variant needs a lambda in each visit
// below, or the code does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// The default goes in as the same kind of 16-bit number that WriteProperties stores. No conversion
// flag is checked: a saved value that cannot become a bool reads as false, not as def.
bool readBool(const PropertyBag& bag, const char* name, bool def) {
    return bag.ReadProperty(QString::fromLatin1(name), bool16(def)).toBool();
}

}  // namespace

// The saved values and pictures, each once: its name, its field and (a value) its default.
struct GUI_Button::Settings {
    struct Value {
        const char* name;
        std::variant<bool GUI_Button::*, int32_t GUI_Button::*> field;
        // Serves both field types; for a bool, non-zero means true.
        int32_t fallback;
    };
    struct Look {
        const char* name;
        Picture GUI_Button::*field;
    };
    // Defaults, reading and writing all loop over this table, so a bool or int32_t setting needs
    // only a row here. MousePointer is 16-bit and handled beside the loops.
    static constexpr Value values[] = {
        {"Enabled", &GUI_Button::enabled_, true},
        {"MaskColor", &GUI_Button::maskColor_, kDefaultMaskColor},
        {"Selectable", &GUI_Button::selectable_, true},
        {"Selected", &GUI_Button::selected_, false},
        {"Pressed_key", &GUI_Button::pressedKey_, false},
    };
    static constexpr Look looks[] = {
        {"ImageNormal", &GUI_Button::imageNormal_},
        {"ImageMouseMove", &GUI_Button::imageMouseMove_},
        {"ImageDown", &GUI_Button::imageDown_},
        {"ImageDisabled", &GUI_Button::imageDisabled_},
        {"ImageMask", &GUI_Button::imageMask_},
        {"ImageSelectedHover", &GUI_Button::imageSelectedHover_},
        {"MouseIcon", &GUI_Button::mouseIcon_},
    };
};

void GUI_Button::takeDefaults() {
    for (const auto& v : Settings::values) {
        std::visit(Overloaded{
                       [&](bool GUI_Button::*f) { this->*f = v.fallback != 0; },
                       [&](int32_t GUI_Button::*f) { this->*f = v.fallback; },
                   },
                   v.field);
    }
}

// A key new on the form: the defaults, with the picture and the change they bring.
void GUI_Button::InitProperties() {
    // Must come first: the setters below are handed what the fields now hold.
    takeDefaults();
    SetEnabled(enabled_);
    SetMaskColor(maskColor_);
}

void GUI_Button::ReadProperties(const PropertyBag& bag) {
    bool ok = false;
    for (const auto& v : Settings::values) {
        std::visit(
            Overloaded{
                [&](bool GUI_Button::*f) { this->*f = readBool(bag, v.name, v.fallback != 0); },
                [&](int32_t GUI_Button::*f) {
                    const int number = bag.ReadProperty(v.name, v.fallback).toInt(&ok);
                    // toInt sets ok on each call, so a value that is no number gives the row's
                    // default instead of 0.
                    this->*f = ok ? number : v.fallback;
                },
            },
            v.field);
    }
    // Straight into the fields: Image1 is not told, so the key keeps its saved size.
    for (const auto& l : Settings::looks) this->*l.field = bag.ReadPicture(l.name);
    const int pointer = bag.ReadProperty("MousePointer", 0).toInt(&ok);
    // Tested before the cast: 70000 would wrap to 4464, but here gives 0.
    mousePointer_ = ok && pointer >= INT16_MIN && pointer <= INT16_MAX
                        ? static_cast<int16_t>(pointer)
                        : int16_t{0};
    // Must follow the picture loop, since pointer 99 takes its cursor from mouseIcon_.
    applyPointer();
    RefreshImage();
}

// Each value goes out with the default that ReadProperties falls back on. The 0 for MousePointer
// is written out in both methods and has to agree.
void GUI_Button::WriteProperties(PropertyBag& bag) const {
    for (const auto& v : Settings::values) {
        std::visit(
            Overloaded{
                [&](bool GUI_Button::*f) {
                    bag.WriteProperty(v.name, bool16(this->*f), bool16(v.fallback != 0));
                },
                [&](int32_t GUI_Button::*f) { bag.WriteProperty(v.name, this->*f, v.fallback); },
            },
            v.field);
    }
    for (const auto& l : Settings::looks) bag.WritePicture(l.name, this->*l.field);
    bag.WriteProperty("MousePointer", QVariant::fromValue<int16_t>(mousePointer_),
                      QVariant::fromValue<int16_t>(0));
}

}  // namespace tarvina
