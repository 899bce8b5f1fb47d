/*
 * Keeps values and pictures in one map under lower-cased names, with order_ recording the sequence
 * of first writes. Both writers go through put(); each reader checks isPicture, so an entry of the
 * other kind reads as missing.
 */
#include "platform/property_bag.h"

namespace tarvina {

void PropertyBag::put(const QString& name, Entry e) {
    const QString key = name.toLower();
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // Only a new key is listed: writing "Size" and then "SIZE" replaces the value but leaves
        // "Size" in names().
        order_.append(name);
    }
    entries_[key] = std::move(e);
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    auto it = entries_.find(name.toLower());
    if (it == entries_.end() || it->second.isPicture) return defaultValue;
    return it->second.value;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                const QVariant& defaultValue) {
    // An invalid default means none was given, so the value is then written whatever it is.
    if (defaultValue.isValid() && value == defaultValue) return;
    put(name, Entry{name, value, {}, false});
}

Picture PropertyBag::ReadPicture(const QString& name) const {
    auto it = entries_.find(name.toLower());
    if (it == entries_.end() || !it->second.isPicture) return {};
    return it->second.picture;
}

void PropertyBag::WritePicture(const QString& name, const Picture& picture) {
    if (!picture) return;  // no picture is the default
    put(name, Entry{name, {}, picture, true});
}

bool PropertyBag::contains(const QString& name) const {
    return entries_.count(name.toLower()) != 0;
}

}  // namespace tarvina
