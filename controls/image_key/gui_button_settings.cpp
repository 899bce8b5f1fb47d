// Saved design settings of the key, kept with the window that holds it.
#include "controls/image_key/gui_button.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {

constexpr int32_t kDefaultMaskColor = 0xFF00FF;

QVariant bool16(bool b) { return QVariant::fromValue<int16_t>(toBool16(b)); }

bool readBool(const PropertyBag& bag, const char* name, bool def) {
    return bag.ReadProperty(QString::fromLatin1(name), bool16(def)).toBool();
}

}  // namespace

void GUI_Button::InitProperties() {
    SetEnabled(true);
    SetMaskColor(kDefaultMaskColor);
    SetSelectable(true);
    SetSelected(false);
    SetPressed_key(false);
}

void GUI_Button::ReadProperties(const PropertyBag& bag) {
    enabled_ = readBool(bag, "Enabled", true);
    bool ok = false;
    const int colour = bag.ReadProperty("MaskColor", kDefaultMaskColor).toInt(&ok);
    maskColor_ = ok ? colour : kDefaultMaskColor;
    selectable_ = readBool(bag, "Selectable", true);
    selected_ = readBool(bag, "Selected", false);
    pressedKey_ = readBool(bag, "Pressed_key", false);
    // Straight into the fields: Image1 is not told, so the key keeps its saved size.
    imageNormal_ = bag.ReadPicture("ImageNormal");
    imageMouseMove_ = bag.ReadPicture("ImageMouseMove");
    imageDown_ = bag.ReadPicture("ImageDown");
    imageDisabled_ = bag.ReadPicture("ImageDisabled");
    imageMask_ = bag.ReadPicture("ImageMask");
    imageSelectedHover_ = bag.ReadPicture("ImageSelectedHover");
    mouseIcon_ = bag.ReadPicture("MouseIcon");
    const int pointer = bag.ReadProperty("MousePointer", 0).toInt(&ok);
    mousePointer_ = ok && pointer >= INT16_MIN && pointer <= INT16_MAX
                        ? static_cast<int16_t>(pointer)
                        : int16_t{0};
    applyPointer();
    RefreshImage();
}

void GUI_Button::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty("Enabled", bool16(enabled_), bool16(true));
    bag.WriteProperty("MaskColor", maskColor_, kDefaultMaskColor);
    bag.WriteProperty("Selectable", bool16(selectable_), bool16(true));
    bag.WriteProperty("Selected", bool16(selected_), bool16(false));
    bag.WriteProperty("Pressed_key", bool16(pressedKey_), bool16(false));
    bag.WritePicture("ImageNormal", imageNormal_);
    bag.WritePicture("ImageMouseMove", imageMouseMove_);
    bag.WritePicture("ImageDown", imageDown_);
    bag.WritePicture("ImageDisabled", imageDisabled_);
    bag.WritePicture("ImageMask", imageMask_);
    bag.WritePicture("ImageSelectedHover", imageSelectedHover_);
    bag.WritePicture("MouseIcon", mouseIcon_);
    bag.WriteProperty("MousePointer", QVariant::fromValue<int16_t>(mousePointer_),
                      QVariant::fromValue<int16_t>(0));
}

}  // namespace tarvina
