// Counting the frames of bare MPEG audio and ADTS streams, on streams built byte by byte: the
// sizes and sample counts of each kind of header, tags around the frames, an encoder's header
// frame, junk in between, a cut last frame, and bytes that are no such stream.
#include "platform/media/frame_scan.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvina {
namespace {

using Bytes = std::vector<uint8_t>;

// A frame: its four header bytes, then zeros up to its size.
Bytes frame(uint8_t b1, uint8_t b2, size_t size, uint8_t b3 = 0x00) {
    Bytes f(size, 0);
    f[0] = 0xFF;
    f[1] = b1;
    f[2] = b2;
    f[3] = b3;
    return f;
}

Bytes repeat(const Bytes& one, int times) {
    Bytes all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), one.begin(), one.end());
    return all;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes text(const std::string& s, size_t size) {
    Bytes b(size, 0x20);
    std::copy(s.begin(), s.end(), b.begin());
    return b;
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 417 bytes (418 with padding), 1152 samples.
const Bytes mp3 = frame(0xFB, 0x90, 417);
const Bytes mp3Padded = frame(0xFB, 0x92, 418);
// MPEG-2 layer III, 64 kbit/s, 22.05 kHz: 208 bytes, 576 samples.
const Bytes mp3Half = frame(0xF3, 0x80, 208);
// MPEG-1 layer II, 192 kbit/s, 48 kHz: 576 bytes, 1152 samples.
const Bytes mp2 = frame(0xFD, 0xA4, 576);
// MPEG-1 layer I, 256 kbit/s, 32 kHz: 384 bytes, 384 samples.
const Bytes mp1 = frame(0xFF, 0x88, 384);
// Free format: the header gives no size.
const Bytes freeFormat = frame(0xFB, 0x00, 417);

// An MP3 frame holding a Xing header where the sound would begin (after 32 bytes of side
// information), as encoders write before the first frame of sound.
Bytes xingFrame() {
    Bytes f = mp3;
    std::copy_n("Xing", 4, f.begin() + 36);
    return f;
}

// ADTS, AAC LC, 44.1 kHz, stereo, without CRC, with the raw data blocks given (1024 samples each).
Bytes adts(size_t size, int blocks = 1) {
    Bytes f(size, 0);
    f[0] = 0xFF;
    f[1] = 0xF1;
    f[2] = 0x50;
    f[3] = static_cast<uint8_t>(0x80 | ((size >> 11) & 3));
    f[4] = static_cast<uint8_t>(size >> 3);
    f[5] = static_cast<uint8_t>(((size & 7) << 5) | 0x1F);
    f[6] = static_cast<uint8_t>(0xFC | (blocks - 1));
    return f;
}

// An ID3v2 tag with a body of this many bytes (syncsafe size).
Bytes id3v2(size_t body) {
    Bytes t = text("ID3", 10 + body);
    t[3] = 4;
    t[4] = 0;
    t[5] = 0;
    t[6] = static_cast<uint8_t>((body >> 21) & 0x7F);
    t[7] = static_cast<uint8_t>((body >> 14) & 0x7F);
    t[8] = static_cast<uint8_t>((body >> 7) & 0x7F);
    t[9] = static_cast<uint8_t>(body & 0x7F);
    return t;
}

struct ScanCase {
    const char* name;
    Bytes bytes;
    std::optional<double> seconds;
};

std::vector<ScanCase> cases() {
    const Bytes junk = text("some junk that is no frame at all", 300);
    return {
        {"mp3", repeat(mp3, 10), 10 * 1152 / 44100.0},
        {"mp3_with_padding", repeat(mp3 + mp3Padded, 6), 12 * 1152 / 44100.0},
        {"mp3_between_id3v2_and_id3v1", id3v2(1000) + repeat(mp3, 10) + text("TAG", 128),
         10 * 1152 / 44100.0},
        {"mp3_before_an_ape_tag", repeat(mp3, 10) + text("APETAGEX", 64), 10 * 1152 / 44100.0},
        {"xing_frame_carries_no_sound", xingFrame() + repeat(mp3, 10), 10 * 1152 / 44100.0},
        {"junk_between_frames_is_skipped", repeat(mp3, 10) + junk + repeat(mp3, 10),
         20 * 1152 / 44100.0},
        {"cut_last_frame_is_not_sound", repeat(mp3, 10) + Bytes(mp3.begin(), mp3.begin() + 200),
         10 * 1152 / 44100.0},
        {"mpeg2_layer3", repeat(mp3Half, 8), 8 * 576 / 22050.0},
        {"layer2", repeat(mp2, 5), 5 * 1152 / 48000.0},
        {"layer1", repeat(mp1, 7), 7 * 384 / 32000.0},
        {"adts", repeat(adts(371), 12) + repeat(adts(700, 2), 3), 18 * 1024 / 44100.0},
        {"adts_after_id3v2", id3v2(50) + repeat(adts(371), 4), 4 * 1024 / 44100.0},
        {"free_format", repeat(freeFormat, 10), std::nullopt},
        {"riff_wave", text("RIFF....WAVEfmt ", 4000), std::nullopt},
        {"one_stray_header", text("x", 100) + mp3 + text("no more frames here", 2000),
         std::nullopt},
        {"empty", {}, std::nullopt},
    };
}

class FrameScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(FrameScan, CountsTheSamplesOfEveryFrameOfSound) {
    const auto& c = GetParam();
    const auto seconds = frameStreamSeconds(c.bytes);
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
    if (seconds) {
        EXPECT_DOUBLE_EQ(*seconds, *c.seconds);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, FrameScan, ::testing::ValuesIn(cases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FrameScanFile, ReadsAFileLongerThanOnePieceLikeTheBytes) {
    // Over a megabyte, so that frames straddle the pieces the file is read in (64 kB each).
    const Bytes bytes = id3v2(300) + repeat(mp3 + mp3Padded, 1500) + text("TAG", 128);
    QTemporaryDir dir;
    const QString path = dir.filePath("long.mp3");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    const auto seconds = frameFileSeconds(QFile::encodeName(path).toStdString());
    ASSERT_TRUE(seconds.has_value());
    EXPECT_DOUBLE_EQ(*seconds, 3000 * 1152 / 44100.0);
    EXPECT_FALSE(frameFileSeconds(QFile::encodeName(dir.filePath("missing.mp3")).toStdString()));
}

}  // namespace
}  // namespace tarvina
