#pragma once
// A key drawn entirely from pictures: push, toggle or latching (piano) key. It tells its owner of
// a press through MouseDown, raised before the pressed picture is shown.
//
// Contract used by the player window (the implementation may add members, not change these).

#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/picture.h"
#include "platform/property_bag.h"

namespace tarvina {

class GUI_Button : public QWidget {
    Q_OBJECT
public:
    explicit GUI_Button(QWidget* parent = nullptr);
    ~GUI_Button() override;

    // Release (not selected, normal picture) and show-pressed (selected, down picture).
    void position();
    void position_MouseDown();

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool selectable() const;
    void SetSelectable(bool v);
    bool selected() const;
    void SetSelected(bool v);
    bool Pressed_key() const;
    void SetPressed_key(bool v);
    int32_t MaskColor() const;
    void SetMaskColor(int32_t colour);

    Picture ImageDisabled() const;
    void SetImageDisabled(Picture p);
    Picture ImageDown() const;
    void SetImageDown(Picture p);
    Picture ImageMask() const;
    void SetImageMask(Picture p);
    Picture ImageMouseMove() const;
    void SetImageMouseMove(Picture p);
    Picture ImageNormal() const;
    void SetImageNormal(Picture p);
    Picture ImageSelectedHover() const;
    void SetImageSelectedHover(Picture p);
    Picture MouseIcon() const;
    void SetMouseIcon(Picture p);
    int16_t MousePointer() const;
    void SetMousePointer(int16_t pointer);  // 99 = custom (MouseIcon)

    // The picture the surface shows now (empty: the black background).
    Picture shownPicture() const;

    // Saved design settings.
    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // Raised on a press of any mouse button while enabled, before the pressed picture shows.
    std::function<void(int16_t& Button, int16_t& Shift, float& X, float& Y)> MouseDown;

    // (implementation details private)
};

}  // namespace tarvina
