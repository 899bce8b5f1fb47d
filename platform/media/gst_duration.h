#pragma once
// The length of a file whose pipeline cannot tell it at preroll: MPEG audio (MP2, MP3 without
// a Xing or VBRI header) is measured by its parser only after some frames have gone by.

#include <optional>
#include <string>

namespace tarvina {

// Seconds, or nothing when the file's length cannot be found within the time given.
std::optional<double> discoverDuration(const std::string& uri, double timeoutSeconds);

}  // namespace tarvina
