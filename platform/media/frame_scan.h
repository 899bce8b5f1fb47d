#pragma once
// The exact length of a file that is a bare run of audio frames: MPEG audio (MP1, MP2, MP3) or
// AAC in ADTS frames. Such a file has no index, and a Xing or VBRI header (when one is there at
// all) is the encoder's word; the parser of a playing pipeline can only extrapolate from the
// frames it has seen, which for variable bit rate is far off. Every frame header tells the
// frame's size and how many samples it holds, so walking from header to header counts the
// samples exactly; it reads a few bytes per frame (milliseconds for a song).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarvina {

// Seconds of sound in the frames, or nothing when the bytes are not such a stream (another
// kind of file, free-format MPEG audio whose frames have no size in their headers).
std::optional<double> frameStreamSeconds(std::span<const uint8_t> bytes);

// The same for a file, by the bytes of its name; nothing also when it cannot be read.
std::optional<double> frameFileSeconds(const std::string& fileName);

}  // namespace tarvina
