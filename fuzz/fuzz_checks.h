#pragma once
// What the fuzzers check for one input; the regression test replays kept inputs through the same
// functions. A violated property aborts, as a crash would.

#include <cstddef>
#include <cstdint>

namespace tarvina::fuzz {

// The bytes as a playlist file: read, saved and read again. Every entry is a non-empty line,
// and what was saved reads back as the same entries.
void checkPlaylist(const uint8_t* data, size_t size);

// The first byte as a format (.m3u, .pls, .xspf), the rest as such a list: read, written as
// .m3u8 and read again. Every entry is an absolute path or an address, and the .m3u8 gives back
// the same entries with the same titles.
void checkPlaylistFormats(const uint8_t* data, size_t size);

// The bytes as arguments of the colour, shading and shape-region routines. Conversions stay in
// range; a value that does not fit may only fail with OverflowError.
void checkShapeColour(const uint8_t* data, size_t size);

}  // namespace tarvina::fuzz
