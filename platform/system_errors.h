#pragma once
// The system's error texts in Russian. The C library and Qt's file classes give English texts
// ("Not a directory"), which must not stand in the deck's Russian messages.

#include <QString>

namespace tarvina {

// The text for an errno value: Russian for the common ones, a general Russian text otherwise.
QString russianSystemError(int errnum);
// The same for a text the system or Qt's file classes gave (their strerror() text); a text that
// is Russian already stays as it is.
QString russianSystemError(const QString& systemText);

}  // namespace tarvina
