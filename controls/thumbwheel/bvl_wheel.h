#pragma once
// A thumbwheel seen edge-on: bevelled frame, shaded face with moving notches, an integer Value
// between Min and Max. Dragging turns it one phase per pixel; three phases make one unit.
//
// Contract used by the player window (the implementation may add members, not change these).

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/message_box.h"
#include "platform/property_bag.h"

namespace tarvina {

class bvlWHEEL : public QWidget {
    Q_OBJECT
public:
    // name: the name the host form knows this control by (the title of its Value error boxes).
    bvlWHEEL(const QString& name, QWidget* parent = nullptr,
             MessageService* messages = &desktopMessages());
    ~bvlWHEEL() override;

    int16_t Value() const;
    void SetValue(int16_t v);
    int16_t Min() const;
    void SetMin(int16_t v);
    int16_t Max() const;
    void SetMax(int16_t v);
    // ... every other property of the control, as Get/Set pairs named after it.

    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    std::function<void()> Change;                   // after each unit step of Value
    std::function<void(int16_t SpinSign)> Spin;     // after each phase step
};

}  // namespace tarvina
