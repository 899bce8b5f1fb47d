#pragma once
// The window's form file: the saved design settings of the controls it holds, one section per
// control ("[bvlWHEEL3]"), one "name = value" line per setting. Values are integers, or
// "picture:<path>" for a picture (a Qt resource or a file).

#include <QString>
#include <map>

#include "platform/property_bag.h"

namespace tarvina {

struct FormFile {
    std::map<QString, PropertyBag> controls;
    QStringList unreadPictures;  // pictures named in the file that could not be loaded

    const PropertyBag& bag(const QString& control) const;
};

// Pictures load at the given device pixel ratio (see loadPicture).
FormFile parseFormFile(const QString& text, double devicePixelRatio = 1.0);
FormFile readFormFile(const QString& path, double devicePixelRatio = 1.0);

}  // namespace tarvina
