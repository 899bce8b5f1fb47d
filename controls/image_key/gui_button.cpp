/*
 * Holds a key's pictures for its different states and shows one through the base widget, cut to
 * shape by a mask and sized to the normal picture. Setting the normal or the mask picture runs
 * RefreshImage, which chooses the picture, rebuilds the cut-out region and fits the size.
 * position, position_MouseDown and SetEnabled swap the picture directly, leaving shape and size
 * alone. Setters that report a change do so after the new value is in place.
 */
#include "controls/image_key/gui_button.h"

#include <QResizeEvent>

#include "controls/image_key/key_mask.h"
#include "controls/image_key/key_pointer.h"
#include "platform/capture.h"

namespace tarvina {

GUI_Button::GUI_Button(QWidget* parent) : PictureWidget(parent) {
    // Hover is tracked from plain moves, not only while a button is held.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so painting has to cover the whole key.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGround(Qt::black);
    takeDefaults();
}

GUI_Button::~GUI_Button() {
    // Releases the capture only if this key holds it, so destroying one key does not end
    // another's.
    if (GetCapture() == this) ReleaseCapture();
}

void GUI_Button::reportChange(const char* name) {
    if (PropertyChanged) PropertyChanged(QString::fromLatin1(name));
}

Picture GUI_Button::shownPicture() const { return picture(); }

void GUI_Button::RefreshImage() {
    setPicture(selected_ ? imageDown_ : imageNormal_);
    surfaceMask_ = imageMask_;
    // Has to be rebuilt before applyMask reads it. Without a mask picture the region is empty and
    // the key stays a full rectangle.
    transparent_ = surfaceMask_ ? maskedOutRegion(*surfaceMask_) : QRegion();
    applyMask();
    FitToImage();
}

void GUI_Button::FitToImage() {
    // An unset size is -1 x -1 and fails this test, so a key without a normal picture is freed
    // from its fixed size.
    if (image1Size_.width() > 1 && image1Size_.height() > 1) {
        // The key takes the size of its normal picture and keeps it: a fixed size also undoes any
        // geometry the owner gives it at once, shown or not.
        setFixedSize(image1Size_);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void GUI_Button::applyMask() {
    if (transparent_.isEmpty()) {
        clearMask();
        return;
    }
    // Cut from the current rectangle, which is why resizeEvent calls this again. Qt clips mouse
    // hits as well as drawing to the mask, so a click on a cut-off corner misses the key.
    const QRegion kept = QRegion(rect()).subtracted(transparent_);
    // A mask that cuts everything would leave a key nobody can see or press.
    if (kept.isEmpty()) {
        clearMask();
    } else {
        setMask(kept);
    }
}

void GUI_Button::applyPointer() {
    if (auto cursor = keyCursor(mousePointer_, mouseIcon_)) {
        setCursor(*cursor);
    } else {
        // Without a cursor of its own the key shows its parent's.
        unsetCursor();
    }
}

void GUI_Button::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyMask();
}

// Clears the flag together with the picture, so a later RefreshImage chooses the same one.
void GUI_Button::position() {
    selected_ = false;
    setPicture(imageNormal_);
}

void GUI_Button::position_MouseDown() {
    selected_ = true;
    setPicture(imageDown_);
}

bool GUI_Button::Enabled() const { return enabled_; }

void GUI_Button::SetEnabled(bool enabled) {
    // Sets only the key's own flag; QWidget's enabled state is not changed here.
    enabled_ = enabled;
    setPicture(enabled ? imageNormal_ : imageDisabled_);
}

bool GUI_Button::selectable() const { return selectable_; }
void GUI_Button::SetSelectable(bool v) { selectable_ = v; }
bool GUI_Button::selected() const { return selected_; }
// Stores the flag alone; the picture follows at the next RefreshImage.
void GUI_Button::SetSelected(bool v) { selected_ = v; }
bool GUI_Button::Pressed_key() const { return pressedKey_; }
void GUI_Button::SetPressed_key(bool v) { pressedKey_ = v; }
int32_t GUI_Button::MaskColor() const { return maskColor_; }

void GUI_Button::SetMaskColor(int32_t colour) {
    maskColor_ = colour;
    reportChange("MaskColor");
}

Picture GUI_Button::ImageDisabled() const { return imageDisabled_; }

void GUI_Button::SetImageDisabled(Picture p) {
    imageDisabled_ = std::move(p);
    reportChange("ImageDisabled");
}

Picture GUI_Button::ImageDown() const { return imageDown_; }

void GUI_Button::SetImageDown(Picture p) {
    // Not shown at once: it appears at the next position_MouseDown, or at a RefreshImage while
    // selected. The key's size still comes from the normal picture.
    imageDown_ = std::move(p);
    reportChange("ImageDown");
}

Picture GUI_Button::ImageMask() const { return imageMask_; }

void GUI_Button::SetImageMask(Picture p) {
    imageMask_ = std::move(p);
    RefreshImage();
    reportChange("ImageMask");
}

Picture GUI_Button::ImageMouseMove() const { return imageMouseMove_; }

void GUI_Button::SetImageMouseMove(Picture p) {
    imageMouseMove_ = std::move(p);
    reportChange("ImageMouseMove");
}

Picture GUI_Button::ImageNormal() const { return imageNormal_; }

void GUI_Button::SetImageNormal(Picture p) {
    imageNormal_ = std::move(p);
    // Image1 only learns the picture's size; without a picture it counts as 1 x 1.
    image1Size_ = imageNormal_ ? imageNormal_->deviceIndependentSize().toSize() : QSize();
    // FitToImage reads image1Size_, so the size has to be set first. It is in logical pixels: a
    // 120 x 80 image with a pixel ratio of 2 makes a 60 x 40 key.
    RefreshImage();
    reportChange("ImageNormal");
}

Picture GUI_Button::ImageSelectedHover() const { return imageSelectedHover_; }

void GUI_Button::SetImageSelectedHover(Picture p) {
    imageSelectedHover_ = std::move(p);
    reportChange("ImageSelectedHover");
}

Picture GUI_Button::MouseIcon() const { return mouseIcon_; }

void GUI_Button::SetMouseIcon(Picture p) {
    mouseIcon_ = std::move(p);
    // The cursor is worked out from icon and pointer number together, so both setters apply it and
    // may be called in either order.
    applyPointer();
    reportChange("MouseIcon");
}

int16_t GUI_Button::MousePointer() const { return mousePointer_; }

void GUI_Button::SetMousePointer(int16_t pointer) {
    mousePointer_ = pointer;
    applyPointer();
    reportChange("MousePointer");
}

}  // namespace tarvina
