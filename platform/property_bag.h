#pragma once
// Saved design settings of a control: named values kept with the window that holds the control.
// Names are matched without regard to case; a value equal to its default is not written, and a
// missing entry reads as its default.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>

#include "platform/picture.h"

namespace tarvina {

class PropertyBag {
  public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;
    void WriteProperty(const QString& name, const QVariant& value,
                       const QVariant& defaultValue = {});

    Picture ReadPicture(const QString& name) const;
    void WritePicture(const QString& name, const Picture& picture);

    bool contains(const QString& name) const;
    // Names in the order they were written, as written.
    QStringList names() const { return order_; }
    bool isEmpty() const { return order_.isEmpty(); }

  private:
    struct Entry {
        QString name;
        QVariant value;
        Picture picture;
        bool isPicture = false;
    };
    std::map<QString, Entry> entries_;  // keyed by lower-case name
    QStringList order_;
    void put(const QString& name, Entry e);
};

}  // namespace tarvina
