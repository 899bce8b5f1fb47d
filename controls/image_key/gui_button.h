#pragma once
// A key drawn entirely from pictures: push, toggle or latching (piano) key. It tells its owner of
// a press through MouseDown, raised before the pressed picture is shown.

#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/picture.h"
#include "platform/picture_widget.h"
#include "platform/property_bag.h"

namespace tarvina {

class GUI_Button : public PictureWidget {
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

    // Told the name of a saved setting whenever a property assignment changes it.
    std::function<void(const QString& name)> PropertyChanged;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void pointer(Pointer kind, QMouseEvent* event) override;

  private:
    void press(QMouseEvent* event);
    void hover(QPointF pos);
    void release(QPointF pos, Qt::MouseButtons held);
    void RefreshImage();
    void FitToImage();
    void applyMask();
    void applyPointer();
    void reportChange(const char* name);
    // The pointer is over the key: inside the surface (its far edges included) and not over a
    // part that the mask cuts away.
    bool isInside(QPointF pos) const;
    // The capture the desktop gives a control pressed with the pointer over it; false when the
    // press is not the key's.
    bool takePressCapture(QPointF pos);

    struct Settings;  // the saved settings and their defaults, each once (gui_button_settings.cpp)
    void takeDefaults();  // the fields, without the picture or a change report
    bool enabled_ = false;
    bool selectable_ = false;
    bool selected_ = false;
    bool pressedKey_ = false;
    int32_t maskColor_ = 0;
    Picture imageDisabled_;
    Picture imageDown_;
    Picture imageMask_;
    Picture imageMouseMove_;
    Picture imageNormal_;
    Picture imageSelectedHover_;
    Picture mouseIcon_;
    int16_t mousePointer_ = 0;

    QSize image1Size_;     // size of the picture Image1 was given; empty while it has none
    Picture surfaceMask_;  // the mask picture handed to the surface
    QRegion transparent_;  // what that mask cuts away, in logical pixels
};

}  // namespace tarvina
