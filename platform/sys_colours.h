#pragma once
// The desktop's system colours by their classic indices (0 scroll bar ... 30 menu bar), taken from
// the running application's palette; indices without a palette role get a fixed, usual colour.

#include <cstdint>

namespace tarvina {

// Indices used by the program's default colours.
inline constexpr int kSysHighlightText = 14;
inline constexpr int kSysButtonFace = 15;
inline constexpr int kSysButtonText = 18;

// The colour (0x00BBGGRR) of the given index; 0 (black) for an index the desktop does not know.
int32_t sysColour(int index);

}  // namespace tarvina
