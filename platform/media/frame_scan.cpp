#include "platform/media/frame_scan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace tarvina {

namespace {

// Bytes at an offset, from memory or from a file read in large pieces.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Up to n (at most kMaxRun) bytes from the offset; at least 64 of them (or to the end).
    virtual std::span<const uint8_t> at(uint64_t offset, size_t n) = 0;
    virtual uint64_t size() const = 0;
};

constexpr size_t kMaxRun = 64 * 1024;

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    std::span<const uint8_t> at(uint64_t offset, size_t n) override {
        if (offset >= bytes_.size()) return {};
        return bytes_.subspan(offset, std::min<uint64_t>(n, bytes_.size() - offset));
    }
    uint64_t size() const override { return bytes_.size(); }

  private:
    std::span<const uint8_t> bytes_;
};

class FileSource final : public ByteSource {
  public:
    FileSource(std::ifstream& file, uint64_t size) : file_(file), size_(size) {}
    std::span<const uint8_t> at(uint64_t offset, size_t n) override {
        if (offset >= size_) return {};
        n = std::min<uint64_t>(n, size_ - offset);
        // A long run may come shorter, to the end of the piece read: reading a piece again for
        // every byte a search looks at would read the file many times over.
        const size_t needed = std::min(n, kHeaderBytes);
        if (offset < base_ || offset + needed > base_ + buffer_.size()) fill(offset);
        const uint64_t start = offset - base_;
        if (start >= buffer_.size()) return {};
        return std::span<const uint8_t>(buffer_).subspan(
            start, std::min<uint64_t>(n, buffer_.size() - start));
    }
    uint64_t size() const override { return size_; }

  private:
    static constexpr size_t kHeaderBytes = 64;   // the most a header is looked at
    static constexpr size_t kPiece = 64 * 1024;  // small: the peak memory of a load counts
    void fill(uint64_t offset) {
        buffer_.resize(kPiece);
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(reinterpret_cast<char*>(buffer_.data()), kPiece);
        buffer_.resize(static_cast<size_t>(std::max<std::streamsize>(0, file_.gcount())));
        base_ = offset;
    }
    std::ifstream& file_;
    uint64_t size_;
    std::vector<uint8_t> buffer_;
    uint64_t base_ = 0;
};

// One frame header as far as the count needs it.
struct Frame {
    size_t bytes = 0;        // the whole frame, header included
    uint32_t samples = 0;    // per channel
    int rate = 0;            // samples per second
    uint32_t stream = 0;     // what stays the same from frame to frame of one stream
    bool infoFrame = false;  // a Xing, Info or VBRI header in the place of sound
};

constexpr int kMpegRates[3][3] = {{44100, 48000, 32000},  // MPEG-1
                                  {22050, 24000, 16000},  // MPEG-2
                                  {11025, 12000, 8000}};  // MPEG-2.5
// kbit/s by bit rate index: MPEG-1 layers I, II, III; MPEG-2 and 2.5 layer I; their II and III.
constexpr int kBitRates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
constexpr int kAdtsRates[13] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                22050, 16000, 12000, 11025, 8000,  7350};

bool hasTag(std::span<const uint8_t> frame, size_t offset, const char* tag) {
    return frame.size() >= offset + 4 && std::memcmp(frame.data() + offset, tag, 4) == 0;
}

enum class Header { None, Frame };

Header mpegHeader(std::span<const uint8_t> h, Frame& f) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return Header::None;
    const int versionBits = (h[1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: MPEG-2, 3: MPEG-1
    const int layerBits = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitRateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    // Bit rate index 0 is free format, whose frames do not say their size.
    if (versionBits == 1 || layerBits == 0 || bitRateIndex == 0 || bitRateIndex == 15 ||
        rateIndex == 3) {
        return Header::None;
    }
    const int version = versionBits == 3 ? 0 : versionBits == 2 ? 1 : 2;
    const int layer = 4 - layerBits;  // 1, 2, 3
    const int padding = (h[2] >> 1) & 1;
    const int table = version == 0 ? layer - 1 : layer == 1 ? 3 : 4;
    const long bitRate = kBitRates[table][bitRateIndex] * 1000L;
    f.rate = kMpegRates[version][rateIndex];
    if (layer == 1) {
        f.bytes = static_cast<size_t>((12 * bitRate / f.rate + padding) * 4);
        f.samples = 384;
    } else {
        const bool half = layer == 3 && version != 0;  // MPEG-2 and 2.5 layer III
        f.bytes = static_cast<size_t>((half ? 72 : 144) * bitRate / f.rate + padding);
        f.samples = half ? 576 : 1152;
    }
    f.stream = 0x10000u | static_cast<uint32_t>(versionBits << 4 | layerBits << 2 | rateIndex);
    return Header::Frame;
}

Header adtsHeader(std::span<const uint8_t> h, Frame& f) {
    if (h.size() < 7 || h[0] != 0xFF || (h[1] & 0xF6) != 0xF0) return Header::None;
    const int rateIndex = (h[2] >> 2) & 0xF;
    if (rateIndex > 12) return Header::None;
    const size_t length =
        (static_cast<size_t>(h[3] & 3) << 11) | (static_cast<size_t>(h[4]) << 3) | (h[5] >> 5);
    const size_t headerBytes = (h[1] & 1) ? 7 : 9;
    if (length <= headerBytes) return Header::None;
    f.bytes = length;
    f.rate = kAdtsRates[rateIndex];
    f.samples = 1024u * ((h[6] & 3) + 1u);
    f.stream = 0x20000u | static_cast<uint32_t>((h[1] & 8) << 4 | rateIndex);
    return Header::Frame;
}

Header frameAt(ByteSource& source, uint64_t offset, Frame& f) {
    const auto h = source.at(offset, 7);
    if (h.size() < 4) return Header::None;
    // ADTS has the layer bits of MPEG audio at 0, which MPEG audio never has.
    return (h[1] & 6) == 0 ? adtsHeader(h, f) : mpegHeader(h, f);
}

// A Xing or Info header (at the end of the side information) or a VBRI one (at 32 bytes) in the
// first frame of an MP3: the frame carries no sound, and decoders pass it over.
bool isInfoFrame(ByteSource& source, uint64_t offset) {
    const auto frame = source.at(offset, 64);
    if (frame.size() < 4 || (frame[1] & 6) != 2) return false;  // layer III only
    const bool mpeg1 = (frame[1] & 0x18) == 0x18;
    const bool mono = (frame[3] >> 6) == 3;
    const size_t side = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return hasTag(frame, 4 + side, "Xing") || hasTag(frame, 4 + side, "Info") ||
           hasTag(frame, 36, "VBRI");
}

// A frame of this stream at the offset whose successors continue the stream, `more` of them
// (fewer when the file ends exactly after a frame).
bool streamContinuesAt(ByteSource& source, uint64_t offset, uint32_t stream, int more,
                       Frame& first) {
    if (frameAt(source, offset, first) != Header::Frame) return false;
    if (stream && first.stream != stream) return false;
    Frame next = first;
    uint64_t at = offset;
    for (int i = 0; i <= more; ++i) {
        at += next.bytes;
        if (at == source.size()) return true;
        if (at > source.size()) return i > 0;
        if (i == more) return true;
        if (frameAt(source, at, next) != Header::Frame || next.stream != first.stream) {
            return false;
        }
    }
    return true;
}

// Past ID3v2 tags at the start (a file may carry more than one).
uint64_t pastId3v2(ByteSource& source) {
    uint64_t offset = 0;
    for (;;) {
        const auto h = source.at(offset, 10);
        if (h.size() < 10 || std::memcmp(h.data(), "ID3", 3) != 0) return offset;
        if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return offset;
        const uint64_t body =
            (uint64_t(h[6]) << 21) | (uint64_t(h[7]) << 14) | (uint64_t(h[8]) << 7) | h[9];
        offset += 10 + body + ((h[5] & 0x10) ? 10 : 0);
    }
}

// The next offset, from `from` on, where the stream resumes; the file's size when it does not.
uint64_t resync(ByteSource& source, uint64_t from, uint64_t limit, uint32_t stream, int confirm) {
    Frame f;
    for (uint64_t offset = from; offset + 4 <= limit;) {
        const auto run = source.at(offset, kMaxRun);
        if (run.size() < 4) break;
        const auto* hit = static_cast<const uint8_t*>(std::memchr(run.data(), 0xFF, run.size()));
        if (!hit) {
            offset += run.size();
            continue;
        }
        offset += static_cast<uint64_t>(hit - run.data());
        if (offset + 4 > limit) break;
        if (streamContinuesAt(source, offset, stream, confirm, f)) return offset;
        ++offset;
    }
    return source.size();
}

std::optional<double> scan(ByteSource& source) {
    // The first frame within this much of the start, confirmed by this many after it.
    constexpr uint64_t kLeadIn = 64 * 1024;
    constexpr int kConfirmFirst = 3;
    constexpr int kConfirmResync = 2;

    const uint64_t size = source.size();
    const uint64_t start = pastId3v2(source);
    uint64_t offset = resync(source, start, std::min(size, start + kLeadIn), 0, kConfirmFirst);
    Frame first;
    if (offset >= size || frameAt(source, offset, first) != Header::Frame) return std::nullopt;
    const uint32_t stream = first.stream;
    const int rate = first.rate;
    uint64_t samples = 0;
    bool firstFrame = true;
    while (offset < size) {
        Frame f;
        if (frameAt(source, offset, f) == Header::Frame && f.stream == stream &&
            offset + f.bytes <= size) {
            // The first frame of an MP3 may be an encoder's header rather than sound.
            if (!(firstFrame && isInfoFrame(source, offset))) samples += f.samples;
            firstFrame = false;
            offset += f.bytes;
            continue;
        }
        // Junk or a tag between frames, or at the end (ID3v1, APE): the parser skips it too.
        offset = resync(source, offset + 1, size, stream, kConfirmResync);
    }
    if (samples == 0) return std::nullopt;
    return static_cast<double>(samples) / rate;
}

}  // namespace

std::optional<double> frameStreamSeconds(std::span<const uint8_t> bytes) {
    MemorySource source(bytes);
    return scan(source);
}

std::optional<double> frameFileSeconds(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return std::nullopt;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size <= 0) return std::nullopt;
    FileSource source(file, static_cast<uint64_t>(size));
    return scan(source);
}

}  // namespace tarvina
