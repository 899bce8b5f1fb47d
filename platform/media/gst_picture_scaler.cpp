/*
 * Registers a GStreamer video filter that scales pictures bilinearly and can turn a 4:2:0 picture
 * into 32-bit BGR in the same step, aiming at byte for byte what videoscale and videoconvert give.
 * Caps negotiation (transformCaps, fixateCaps) settles the output, then setInfo prepares the work
 * once for a pair of caps: a PlaneScale with its taps for a plane, or one of GStreamer's own
 * converters where this arithmetic does not apply. transformFrame runs that plan on a frame,
 * through scaleFrame and, for BGR, convertRow with factors that learnFactors found beforehand. The
 * plan, the scratch line and the intermediate frame live in the element and are reused from frame
 * to frame; dropStages must clear the plan before a new one is built.
 */
#include "platform/media/gst_picture_scaler.h"

#include <gst/gst.h>
#include <gst/video/gstvideofilter.h>
#include <gst/video/video.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// The AVX2 and SSSE3 functions carry their own target attribute and are entered after a check of
// the processor at run time, so the rest of the code can be built for a plain x86 machine. The
// SSE2 paths depend on what the build itself targets.
#define TARVINA_SCALER_X86 1
#endif

namespace tarvina {

namespace {

// Both passes as videoscale's bilinear does them for 8-bit planes and 32-bit pixels, to the
// rounding: the horizontal one steps through the source in 1/65536 of a pixel from the first
// pixel's corner and blends in 1/256, truncated; the vertical one blends the two source rows
// around an output row's centre in 1/256, rounded.
constexpr int kWeightBits = 8;
// The two weights of a pair add up to this. 256 does not fit in a byte, so weights are held in 16
// bits.
constexpr int kWeightOne = 1 << kWeightBits;

// Says, for one direction of one plane, which two source positions make output position j and how
// much the second counts; the first gets 256 minus that. Positions are in pixels or rows, not
// bytes. Filled by columns() or by rows(), which round differently and are not interchangeable.
struct Taps {
    std::vector<int32_t> first, second;
    std::vector<uint16_t> weight;  // of the second, in 1/256
    // For the horizontal pass in SIMD: eight output pixels a block, whose sixteen source
    // bytes (the pairs they blend) lie within sixteen bytes from the block's start.
    struct Block {
        // The source pixel at which the sixteen-byte load begins; the shuffle indices are relative
        // to it.
        int32_t start;
        // scaleBlocks reads both arrays with aligned loads, which fault on an address that is not
        // a multiple of 16, so the alignment has to stay.
        alignas(16) uint8_t shuffle[16];
        // Signed words, as the multiply-and-add instruction takes them; each pair adds up to 256.
        alignas(16) int16_t weights[16];  // pairs: first, second, in 1/256
    };
    // Filled by columns() alone, and counted in pixels, so they serve planes of one byte a pixel;
    // scaleColumns4 does not look at them.
    std::vector<Block> blocks;  // the leading output pixels, in blocks of eight

    // Builds the horizontal taps. For 100 pixels to 50 the step is (99 << 16) / 49 - 1 = 132408:
    // output 1 stands at 132408, which is source pixel 2 with weight 1336 >> 8 = 5.
    void columns(int in, int out) {
        resize(out);
        // Taking one off the step keeps the last output pixel just short of the last source pixel:
        // for 100 to 50, output 49 stands at 6487992, which is pixel 98 with weight 255, so pixel
        // 99 is still a valid partner. A single output pixel has no step and takes source pixel 0.
        // The 64-bit product keeps wide pictures from overflowing.
        const int64_t inc = out > 1 ? (static_cast<int64_t>(in - 1) << 16) / (out - 1) - 1 : 0;
        for (int j = 0; j < out; ++j) {
            const int64_t at = j * inc;
            first[j] = std::min(static_cast<int>(at >> 16), in - 1);
            second[j] = std::min(first[j] + 1, in - 1);
            weight[j] = static_cast<uint16_t>((at >> 8) & 0xff);
        }
        // scaleBlocks writes output from pixel 0 without gaps, so the blocks must be an unbroken
        // run from the start. The first group that does not fit ends the list, and scaleColumns
        // does the remaining pixels one by one. At 100 to 50 the first group spans source pixels 0
        // to 15 and just fits; a stronger reduction soon gives no blocks.
        blocks.clear();
        for (int j = 0; j + 8 <= out; j += 8) {
            Block block{};
            block.start = first[j];
            // Sixteen bytes are read from the start: none beyond the row.
            if (second[j + 7] - block.start >= 16 || block.start + 16 > in) break;
            // Interleaves the pair of each output pixel, first then second, in both arrays, so
            // that one multiply-and-add of neighbours yields a finished pixel. With a start of 40,
            // a pair 43 and 44 becomes the indices 3 and 4.
            for (int k = 0; k < 8; ++k) {
                block.shuffle[2 * k] = static_cast<uint8_t>(first[j + k] - block.start);
                block.shuffle[2 * k + 1] = static_cast<uint8_t>(second[j + k] - block.start);
                block.weights[2 * k] = static_cast<int16_t>(kWeightOne - weight[j + k]);
                block.weights[2 * k + 1] = static_cast<int16_t>(weight[j + k]);
            }
            blocks.push_back(block);
        }
    }

    // GStreamer's own taps for the rows, in 1/256 with their sum exactly one (it nudges the
    // rounding until they add up).
    bool rows(int in, int out) {
        // Makes room for the taps of the output rows. When this function returns false they are
        // partly filled and must not be used; setScaling then drops the plane and hands the
        // picture to a converter.
        resize(out);
        // As videoscale asks for them: any number of taps, at most two.
        GstStructure* options = gst_structure_new(
            "rows", GST_VIDEO_RESAMPLER_OPT_MAX_TAPS, G_TYPE_INT, 2,
            GST_VIDEO_RESAMPLER_OPT_ENVELOPE, G_TYPE_DOUBLE, 2.0, GST_VIDEO_RESAMPLER_OPT_SHARPNESS,
            G_TYPE_DOUBLE, 1.0, GST_VIDEO_RESAMPLER_OPT_SHARPEN, G_TYPE_DOUBLE, 0.0, nullptr);
        GstVideoScaler* scaler = gst_video_scaler_new(
            GST_VIDEO_RESAMPLER_METHOD_LINEAR, GST_VIDEO_SCALER_FLAG_NONE, 0, in, out, options);
        // The scaler does not take the options over, unlike the converter in videoscaleConverter,
        // so they are freed here, whether or not a scaler came back.
        gst_structure_free(options);
        if (!scaler) return false;
        bool ok = true;
        for (int j = 0; j < out && ok; ++j) {
            guint offset = 0, count = 0;
            const gdouble* taps =
                gst_video_scaler_get_coeff(scaler, static_cast<guint>(j), &offset, &count);
            // scalePlane can blend exactly two neighbouring rows. Any other number of taps, or a
            // pair reaching beyond the source, makes the whole set unusable.
            ok = taps && count == 2 && offset + 1 < static_cast<guint>(std::max(in, 2));
            if (!ok) break;
            first[j] = static_cast<int32_t>(offset);
            // A source of one row has no second one; the pair then names the same row twice.
            second[j] = std::min(first[j] + 1, in - 1);
            weight[j] = static_cast<uint16_t>(secondTap(taps));
        }
        gst_video_scaler_free(scaler);
        return ok;
    }

  private:
    void resize(int out) {
        first.resize(out);
        second.resize(out);
        weight.resize(out);
    }
    // Rounds a pair of taps to 1/256 and returns the second. Taps of 0.25 and 0.75 give 64 and
    // 192, which add up to 256 at once. If rounding makes the sum miss 256, the rounding offset is
    // moved by bisection between 0 and 1: up when the sum is too small, down when too large. The
    // loop has a fixed limit because some pairs, such as two exact halves, may not meet the sum at
    // any offset.
    static int secondTap(const gdouble* taps) {
        double offset = 0.5, low = 0.0, high = 1.0;
        int second = 0;
        for (int i = 0; i < 64; ++i) {
            const int a = static_cast<int>(std::floor(offset + taps[0] * kWeightOne));
            second = static_cast<int>(std::floor(offset + taps[1] * kWeightOne));
            const int sum = a + second;
            if (sum == kWeightOne || low == high) break;
            if (sum < kWeightOne) {
                if (offset > low) low = offset;
                offset += (high - low) / 2;
            } else {
                if (offset < high) high = offset;
                offset -= (high - low) / 2;
            }
        }
        return second;
    }
};

// How one plane of the source becomes one plane of the output. Widths and positions are in pixels
// of that plane, so for 4:2:0 the chroma planes have about half the luma's numbers; pixelBytes
// turns them into bytes where memory is addressed.
struct PlaneScale {
    int inWidth = 0;
    int outWidth = 0, outHeight = 0;  // the picture's part of the plane
    int left = 0, top = 0;            // where that part starts
    int planeWidth = 0, planeHeight = 0;
    int pixelBytes = 1;  // 4 for packed 32-bit RGB, whose channels are scaled alike
    uint8_t black[4] = {};
    Taps columns, rows;
};

// The plane's border (where the picture's shape leaves it uncovered) in black.
void fillBorders(const PlaneScale& plane, uint8_t* out, int stride) {
    // With the picture covering the whole plane there is nothing to paint, which is the usual case
    // and costs no pass over the frame.
    if (plane.outWidth == plane.planeWidth && plane.outHeight == plane.planeHeight) return;
    for (int y = 0; y < plane.planeHeight; ++y) {
        uint8_t* row = out + static_cast<ptrdiff_t>(y) * stride;
        const bool inside = y >= plane.top && y < plane.top + plane.outHeight;
        for (int x = 0; x < plane.planeWidth; ++x) {
            // Inside the picture the loop jumps to its last column, and the loop's own increment
            // then lands on the right border. The picture's pixels are left alone, as scalePlane
            // writes every one of them.
            if (inside && x >= plane.left && x < plane.left + plane.outWidth) {
                x = plane.left + plane.outWidth - 1;
                continue;
            }
            for (int c = 0; c < plane.pixelBytes; ++c)
                row[x * plane.pixelBytes + c] = plane.black[c];
        }
    }
}

#if TARVINA_SCALER_X86
// The processor is asked once and the answer kept, since this is called for every row.
bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

// blendRows's SIMD part, 32 bytes at a time; returns how far it got.
__attribute__((target("avx2"))) int blendRowsAvx2(const uint8_t* a, const uint8_t* b, uint8_t* out,
                                                  int n, int weight) {
    // The bytes are widened to 16 bits, where the difference of two of them times the weight may
    // wrap around. That does no harm, because just the low byte of the final sum is kept.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i w = _mm256_set1_epi16(static_cast<short>(weight));
    const __m256i half = _mm256_set1_epi16(kWeightOne / 2);
    const __m256i low = _mm256_set1_epi16(0xff);
    int x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
        const __m256i alo = _mm256_unpacklo_epi8(va, zero), ahi = _mm256_unpackhi_epi8(va, zero);
        __m256i lo = _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_unpacklo_epi8(vb, zero), alo), w);
        __m256i hi = _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_unpackhi_epi8(vb, zero), ahi), w);
        // With a = 200, b = 100 and weight 64, the product -6400 plus 128 is 59264 as an unsigned
        // word; shifted by 8 that is 231, and 231 + 200 = 431, whose low byte is 175. The scalar
        // code gets the same: 200 - 25. Without the mask the saturating pack would turn 431 into
        // 255.
        lo = _mm256_and_si256(
            _mm256_add_epi16(_mm256_srli_epi16(_mm256_add_epi16(lo, half), 8), alo), low);
        hi = _mm256_and_si256(
            _mm256_add_epi16(_mm256_srli_epi16(_mm256_add_epi16(hi, half), 8), ahi), low);
        // Unpacking and packing both work within each half: the bytes come back in order.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(lo, hi));
    }
    // A multiple of 32, not more than n; the caller goes on from there.
    return x;
}
#endif

// The vertical pass: out = a + ((b - a) * weight + 128) / 256, rounded down.
void blendRows(const uint8_t* a, const uint8_t* b, uint8_t* out, int n, int weight) {
    // The position is handed on from the widest step to the narrowest. For 100 bytes AVX2 does 96,
    // the 16-byte loop finds too few left, and the last four are done singly. The three must round
    // alike, or a seam would show where one takes over.
    int x = 0;
#if TARVINA_SCALER_X86
    if (haveAvx2()) x = blendRowsAvx2(a, b, out, n, weight);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i half = _mm_set1_epi16(kWeightOne / 2);
    const __m128i low = _mm_set1_epi16(0xff);
    for (; x + 16 <= n; x += 16) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        const __m128i alo = _mm_unpacklo_epi8(va, zero), ahi = _mm_unpackhi_epi8(va, zero);
        // In 16 bits as they wrap; only the low byte of the sum is the result.
        __m128i lo = _mm_mullo_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(vb, zero), alo), w);
        __m128i hi = _mm_mullo_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(vb, zero), ahi), w);
        lo = _mm_and_si128(_mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(lo, half), 8), alo), low);
        hi = _mm_and_si128(_mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(hi, half), 8), ahi), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) {
        // The difference may be negative, and the shift then rounds down rather than towards zero;
        // the SIMD code does the same.
        const int d = (b[x] - a[x]) * weight + kWeightOne / 2;
        out[x] = static_cast<uint8_t>(a[x] + (d >> kWeightBits));
    }
}

// The horizontal pass: truncated.
inline uint8_t mix(unsigned a, unsigned b, unsigned weight) {
    // Values 10 and 11 with weight 255 give 2815 / 256, and the result is 10, not 11. Rounding
    // here as blendRows does would make the output differ from videoscale's.
    return static_cast<uint8_t>((a * (kWeightOne - weight) + b * weight) >> kWeightBits);
}

#if TARVINA_SCALER_X86
// Scales the leading pixels of a row of single bytes, eight for each block, and returns how many
// it wrote. The taps must have been built for this source width: each load takes sixteen bytes
// from the block's start, and columns() left out blocks for which that would pass the row's end.
__attribute__((target("ssse3"))) int scaleBlocks(const uint8_t* in, uint8_t* out,
                                                 const Taps& taps) {
    const __m128i zero = _mm_setzero_si128();
    int j = 0;
    for (const Taps::Block& block : taps.blocks) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + block.start));
        const __m128i pairs = _mm_shuffle_epi8(
            source, _mm_load_si128(reinterpret_cast<const __m128i*>(block.shuffle)));
        const __m128i* weights = reinterpret_cast<const __m128i*>(block.weights);
        // Each neighbouring pair is multiplied by its two weights and summed into 32 bits, which
        // holds the largest sum, 255 * 256 = 65280; a signed 16-bit word would not.
        __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), _mm_load_si128(weights));
        __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), _mm_load_si128(weights + 1));
        // Shifting without adding a half truncates, just as mix() does. The values are then at
        // most 255, so the two packs that follow narrow them without clipping.
        lo = _mm_srli_epi32(lo, kWeightBits);
        hi = _mm_srli_epi32(hi, kWeightBits);
        const __m128i words = _mm_packs_epi32(lo, hi);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(words, words));
        j += 8;
    }
    return j;
}

// Kept apart from haveAvx2, as a processor may have the byte shuffle of SSSE3 without AVX2.
bool haveSsse3() {
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}
#endif

// The horizontal pass for planes of one byte a pixel. The blocks cover a stretch from the left and
// the loop finishes the row, so n must be the output width for which the taps were made.
void scaleColumns(const uint8_t* in, uint8_t* out, const Taps& taps, int n) {
    int j = 0;
#if TARVINA_SCALER_X86
    if (haveSsse3()) j = scaleBlocks(in, out, taps);
#endif
    const int32_t* first = taps.first.data();
    const int32_t* second = taps.second.data();
    const uint16_t* weight = taps.weight.data();
    for (; j < n; ++j) out[j] = mix(in[first[j]], in[second[j]], weight[j]);
}

// The same pass for 32-bit pixels. The taps count pixels, hence the factor 4, and the four bytes
// are blended alike, whichever of them is alpha or padding.
void scaleColumns4(const uint8_t* in, uint8_t* out, const Taps& taps, int n) {
    for (int j = 0; j < n; ++j) {
        const uint8_t* a = in + 4 * taps.first[j];
        const uint8_t* b = in + 4 * taps.second[j];
        const unsigned w = taps.weight[j];
        for (int c = 0; c < 4; ++c) out[4 * j + c] = mix(a[c], b[c], w);
    }
}

// Both branches expect in to point at the row's first pixel and write outWidth pixels from out on;
// the left border is already in the caller's destination address.
void scaleRow(const PlaneScale& plane, const uint8_t* in, uint8_t* out) {
    if (plane.pixelBytes == 4) {
        scaleColumns4(in, out, plane.columns, plane.outWidth);
    } else {
        scaleColumns(in, out, plane.columns, plane.outWidth);
    }
}

// As videoscale orders the passes: rows first when the picture gets fewer rows, else columns
// first, each source row scaled once.
void scalePlane(const PlaneScale& plane, const uint8_t* in, int inStride, uint8_t* out,
                int outStride, std::vector<uint8_t>& work) {
    // Row numbers are widened before they are multiplied by the stride, so that the byte offset is
    // not worked out in int.
    const auto source = [&](int row) { return in + static_cast<ptrdiff_t>(row) * inStride; };
    const auto dest = [&](int j) {
        return out + static_cast<ptrdiff_t>(j + plane.top) * outStride +
               plane.left * plane.pixelBytes;
    };
    const int inBytes = plane.inWidth * plane.pixelBytes;
    const int outBytes = plane.outWidth * plane.pixelBytes;
    // The order matters to the result, since each pass rounds in its own way. The test looks at
    // the last source row in use: from 1080 rows to 720 that is near 1078, above 720, so rows are
    // blended first. When the picture grows, the last source row is below the output height and
    // columns go first.
    if (plane.rows.first.back() > plane.outHeight) {
        work.resize(inBytes);
        for (int j = 0; j < plane.outHeight; ++j) {
            const uint8_t* row = source(plane.rows.first[j]);
            // Weight 0 means the output row is one source row alone; it is scaled straight from
            // the source, with no copy into the work line.
            if (const int w = plane.rows.weight[j]) {
                blendRows(row, source(plane.rows.second[j]), work.data(), inBytes, w);
                row = work.data();
            }
            scaleRow(plane, row, dest(j));
        }
        return;
    }
    // The lines point into the buffer, so it gets its size before they are taken and must not be
    // resized while they are in use.
    work.resize(2 * static_cast<size_t>(outBytes));
    uint8_t* lines[2] = {work.data(), work.data() + outBytes};
    // -1 stands for an empty line. Source rows count from 0, so no request matches it.
    int held[2] = {-1, -1};  // the source row each line holds
    // Returns a source row already scaled horizontally, from one of the two lines if it is there.
    // Otherwise it overwrites a line, but not the one holding row avoid, whose pointer the caller
    // still needs for the blend.
    const auto scaled = [&](int row, int avoid) -> uint8_t* {
        for (int k = 0; k < 2; ++k) {
            if (held[k] == row) return lines[k];
        }
        const int k = held[0] == avoid ? 1 : 0;
        scaleRow(plane, source(row), lines[k]);
        held[k] = row;
        return lines[k];
    };
    for (int j = 0; j < plane.outHeight; ++j) {
        // No row is being held for this output row yet, so -2, which matches neither a row nor the
        // empty mark, protects nothing.
        const uint8_t* a = scaled(plane.rows.first[j], -2);
        if (const int w = plane.rows.weight[j]) {
            const uint8_t* b = scaled(plane.rows.second[j], plane.rows.first[j]);
            blendRows(a, b, dest(j), outBytes, w);
        } else {
            std::copy(a, a + outBytes, dest(j));
        }
    }
}

// The conversion of a 4:2:0 picture to 32-bit BGR as videoconvert does it for the picture
// (chroma taken as it is for two by two pixels, 16-bit fixed point), with its five factors
// learnt from videoconvert itself for the picture's colours, so that the result is its own.
struct RgbFactors {
    // Luma's share, which goes into all three colours, then V in red, U in blue, U in green and V
    // in green. They multiply the doubled bytes of splat(), and mulHigh keeps the upper 16 bits.
    int16_t y = 0, vr = 0, ub = 0, ug = 0, vg = 0;
};

// Doubling the byte spreads the value over nearly the whole 16-bit range: 255 becomes 0x7f7f =
// 32639, 0 becomes 0x8080 = -32640, and 128 becomes 0, which is why a plane of 128 adds nothing in
// learnFactors.
inline int16_t splat(uint8_t value) {  // (value - 128) in both bytes of a word
    const int8_t s = static_cast<int8_t>(value ^ 0x80);
    return static_cast<int16_t>(static_cast<uint16_t>(s) << 8 | static_cast<uint8_t>(s));
}
// The upper half of the 32-bit product, rounded down, as the SIMD multiply gives it. A factor of
// 256 would bring 32639 back to 127 and -32640 to -128.
inline int16_t mulHigh(int16_t a, int16_t b) {
    return static_cast<int16_t>((static_cast<int32_t>(a) * b) >> 16);
}
// The SIMD rows do this in two steps: a saturating pack to signed bytes, then the flip of the top
// bit in storeBgra.
inline uint8_t toByte(int value) {  // saturated to a signed byte, then offset by 128
    return static_cast<uint8_t>(std::clamp(value, -128, 127) + 128);
}

// The reference form of the conversion: learnFactors checks this one against videoconvert, so the
// SIMD rows must agree with it to the bit. It starts at column from to finish what they leave.
// Pixels 2k and 2k + 1 share chroma sample k.
void convertRowScalar(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* out, int from,
                      int width, const RgbFactors& f) {
    for (int x = from; x < width; ++x) {
        const int16_t wy = mulHigh(splat(y[x]), f.y);
        const int16_t wu = splat(u[x >> 1]), wv = splat(v[x >> 1]);
        out[4 * x + 0] = toByte(static_cast<int16_t>(wy + mulHigh(wu, f.ub)));
        // The sums are cut to 16 bits after each addition because the SIMD additions wrap there
        // too; saturation comes at the very end.
        out[4 * x + 1] = toByte(
            static_cast<int16_t>(static_cast<int16_t>(wy + mulHigh(wu, f.ug)) + mulHigh(wv, f.vg)));
        out[4 * x + 2] = toByte(static_cast<int16_t>(wy + mulHigh(wv, f.vr)));
        out[4 * x + 3] = 0xff;
    }
}

#if defined(__SSE2__)
// Sixteen pixels from their blue, green and red as signed bytes, opaque, offset by 128.
inline void storeBgra(uint8_t* out, __m128i b, __m128i g, __m128i r) {
    // Flipping the top bit adds 128 to a signed byte, so the alpha of 0x7f comes out as 0xff
    // together with the colours. The four stores write 64 bytes, with no demand on the alignment
    // of out.
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i opaque = _mm_set1_epi8(static_cast<char>(0x7f));
    const __m128i bg0 = _mm_unpacklo_epi8(b, g), bg1 = _mm_unpackhi_epi8(b, g);
    const __m128i ra0 = _mm_unpacklo_epi8(r, opaque), ra1 = _mm_unpackhi_epi8(r, opaque);
    __m128i* d = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(d + 0, _mm_xor_si128(_mm_unpacklo_epi16(bg0, ra0), bias));
    _mm_storeu_si128(d + 1, _mm_xor_si128(_mm_unpackhi_epi16(bg0, ra0), bias));
    _mm_storeu_si128(d + 2, _mm_xor_si128(_mm_unpacklo_epi16(bg1, ra1), bias));
    _mm_storeu_si128(d + 3, _mm_xor_si128(_mm_unpackhi_epi16(bg1, ra1), bias));
}
// The sixteen lumas from x on and their eight chroma pairs, as signed bytes (offset by 128).
struct RowPiece {
    // Only the low eight bytes of u and v carry samples.
    __m128i y, u, v;
};
// Reads 16 lumas at x and 8 samples of each chroma at x / 2, so the caller must have 16 whole
// pixels left and an even x. The flip of the top bit subtracts 128.
inline RowPiece loadPiece(const uint8_t* y, const uint8_t* u, const uint8_t* v, int x) {
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    return {_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x)), bias),
            _mm_xor_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(u + x / 2)), bias),
            _mm_xor_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + x / 2)), bias)};
}
#endif

#if TARVINA_SCALER_X86
// Sixteen signed bytes as splat() words, in order.
__attribute__((target("avx2"))) inline __m256i splat16(__m128i s) {
    // Sign extension leaves the value in the low byte; it is copied to the high byte and the low
    // byte is kept without its sign bits, which gives the same word as splat().
    const __m256i e = _mm256_cvtepi8_epi16(s);
    return _mm256_or_si256(_mm256_slli_epi16(e, 8), _mm256_and_si256(e, _mm256_set1_epi16(0xff)));
}

// Sixteen words saturated to signed bytes, in order.
__attribute__((target("avx2"))) inline __m128i packSigned(__m256i w) {
    const __m256i packed = _mm256_packs_epi16(w, w);  // each half packed within itself
    // The pack works within each 128-bit half, so the wanted bytes end up in the first and third
    // quarter; the permutation brings these two together in the low half.
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08));
}

// convertRow's SIMD part with the arithmetic 16 pixels wide; returns how far it got.
__attribute__((target("avx2"))) int convertRowAvx2(const uint8_t* y, const uint8_t* u,
                                                   const uint8_t* v, uint8_t* out, int width,
                                                   const RgbFactors& f) {
    const __m256i fy = _mm256_set1_epi16(f.y), fvr = _mm256_set1_epi16(f.vr);
    const __m256i fub = _mm256_set1_epi16(f.ub), fug = _mm256_set1_epi16(f.ug);
    const __m256i fvg = _mm256_set1_epi16(f.vg);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        // The three loads stay 16 pixels wide; they are widened to sixteen words below, so that
        // one multiplication covers the whole piece.
        const auto [ys, us, vs] = loadPiece(y, u, v, x);
        const __m256i wy = _mm256_mulhi_epi16(splat16(ys), fy);
        const __m256i pu = splat16(_mm_unpacklo_epi8(us, us));  // each chroma for two pixels
        const __m256i pv = splat16(_mm_unpacklo_epi8(vs, vs));
        const __m256i b = _mm256_add_epi16(wy, _mm256_mulhi_epi16(pu, fub));
        const __m256i g = _mm256_add_epi16(_mm256_add_epi16(wy, _mm256_mulhi_epi16(pu, fug)),
                                           _mm256_mulhi_epi16(pv, fvg));
        const __m256i r = _mm256_add_epi16(wy, _mm256_mulhi_epi16(pv, fvr));
        storeBgra(out + 4 * x, packSigned(b), packSigned(g), packSigned(r));
    }
    return x;
}
#endif

void convertRow(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* out, int width,
                const RgbFactors& f) {
    // As in blendRows, x passes from one stage to the next: a row of 1000 pixels is done in 16s up
    // to 992, and the scalar loop does the last 8.
    int x = 0;
#if TARVINA_SCALER_X86
    if (haveAvx2()) x = convertRowAvx2(y, u, v, out, width, f);
#endif
#if defined(__SSE2__)
    const __m128i fy = _mm_set1_epi16(f.y), fvr = _mm_set1_epi16(f.vr), fub = _mm_set1_epi16(f.ub);
    const __m128i fug = _mm_set1_epi16(f.ug), fvg = _mm_set1_epi16(f.vg);
    for (; x + 16 <= width; x += 16) {
        const auto [ys, us, vs] = loadPiece(y, u, v, x);
        const __m128i u2 = _mm_unpacklo_epi8(us, us), v2 = _mm_unpacklo_epi8(vs, vs);  // twice
        __m128i bgr[2][3];
        for (int half = 0; half < 2; ++half) {
            // Interleaving a register with itself doubles each byte, which is splat() for eight
            // pixels at once. The chroma was doubled once already to serve two pixels, so it is
            // interleaved a second time here.
            const __m128i py = half ? _mm_unpackhi_epi8(ys, ys) : _mm_unpacklo_epi8(ys, ys);
            const __m128i pu = half ? _mm_unpackhi_epi8(u2, u2) : _mm_unpacklo_epi8(u2, u2);
            const __m128i pv = half ? _mm_unpackhi_epi8(v2, v2) : _mm_unpacklo_epi8(v2, v2);
            const __m128i wy = _mm_mulhi_epi16(py, fy);
            bgr[half][0] = _mm_add_epi16(wy, _mm_mulhi_epi16(pu, fub));
            bgr[half][1] = _mm_add_epi16(_mm_add_epi16(wy, _mm_mulhi_epi16(pu, fug)),
                                         _mm_mulhi_epi16(pv, fvg));
            bgr[half][2] = _mm_add_epi16(wy, _mm_mulhi_epi16(pv, fvr));
        }
        storeBgra(out + 4 * x, _mm_packs_epi16(bgr[0][0], bgr[1][0]),
                  _mm_packs_epi16(bgr[0][1], bgr[1][1]), _mm_packs_epi16(bgr[0][2], bgr[1][2]));
    }
#endif
    convertRowScalar(y, u, v, out, x, width, f);
}

// A frame of the picture's format through videoconvert to 32-bit BGR.
bool convertedByVideoconvert(const GstVideoInfo& yuvInfo, const std::vector<uint8_t>& planes,
                             std::vector<uint8_t>& bgr) {
    // planes must be laid out by the offsets and strides of yuvInfo and be yuvInfo.size long. The
    // result has no padding: width * 4 bytes a row, blue first.
    GstVideoInfo rgbInfo;
    gst_video_info_set_format(&rgbInfo, GST_VIDEO_FORMAT_BGRx, GST_VIDEO_INFO_WIDTH(&yuvInfo),
                              GST_VIDEO_INFO_HEIGHT(&yuvInfo));
    // The converter does not convert frame rates, so both sides must state the same one; the pixel
    // aspect is carried over likewise.
    rgbInfo.fps_n = yuvInfo.fps_n;
    rgbInfo.fps_d = yuvInfo.fps_d;
    rgbInfo.par_n = yuvInfo.par_n;
    rgbInfo.par_d = yuvInfo.par_d;
    GstVideoConverter* converter =
        gst_video_converter_new(const_cast<GstVideoInfo*>(&yuvInfo), &rgbInfo, nullptr);
    if (!converter) return false;
    GstBuffer* in = gst_buffer_new_memdup(planes.data(), planes.size());
    GstBuffer* out = gst_buffer_new_allocate(nullptr, rgbInfo.size, nullptr);
    GstVideoFrame inFrame, outFrame;
    bool ok = false;
    if (gst_video_frame_map(&inFrame, const_cast<GstVideoInfo*>(&yuvInfo), in, GST_MAP_READ)) {
        if (gst_video_frame_map(&outFrame, &rgbInfo, out, GST_MAP_WRITE)) {
            gst_video_converter_frame(converter, &inFrame, &outFrame);
            bgr.resize(static_cast<size_t>(rgbInfo.width) * rgbInfo.height * 4);
            // The output frame may have a stride wider than its pixels, so it is copied row by row
            // into the tight form that learnFactors indexes.
            for (int row = 0; row < rgbInfo.height; ++row) {
                const auto* line =
                    static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&outFrame, 0)) +
                    static_cast<ptrdiff_t>(row) * GST_VIDEO_FRAME_PLANE_STRIDE(&outFrame, 0);
                std::copy(line, line + rgbInfo.width * 4,
                          bgr.begin() + static_cast<ptrdiff_t>(row) * rgbInfo.width * 4);
            }
            gst_video_frame_unmap(&outFrame);
            ok = true;
        }
        gst_video_frame_unmap(&inFrame);
    }
    // Reached whether or not the frames could be mapped, so the buffers and the converter are
    // released on failure as well.
    gst_buffer_unref(in);
    gst_buffer_unref(out);
    gst_video_converter_free(converter);
    return ok;
}

// Learns the factors from videoconvert on a few frames of that format and colours, and checks
// them on a frame of every shade; false when its conversion is not this one.
bool learnFactors(const GstVideoInfo& picture, RgbFactors& f) {
    // The test frame is 512 wide because chroma is shared by two pixels: 256 chroma samples, one
    // for each byte value, need 512 pixels. Two rows make up one row of chroma. Colorimetry and
    // chroma site come from the real picture, as the factors depend on its colours.
    GstVideoInfo info;
    constexpr int kWidth = 512, kHeight = 2;
    gst_video_info_set_format(&info, GST_VIDEO_FORMAT_I420, kWidth, kHeight);
    info.colorimetry = picture.colorimetry;
    info.chroma_site = picture.chroma_site;
    info.fps_n = picture.fps_n;
    info.fps_d = picture.fps_d;
    const auto frame = [&](auto yAt, auto uAt, auto vAt) {
        std::vector<uint8_t> planes(info.size);
        for (int row = 0; row < kHeight; ++row) {
            for (int x = 0; x < kWidth; ++x)
                planes[info.offset[0] + row * info.stride[0] + x] = yAt(x);
        }
        for (int x = 0; x < kWidth / 2; ++x) {
            planes[info.offset[1] + x] = uAt(x);
            planes[info.offset[2] + x] = vAt(x);
        }
        return planes;
    };
    const auto same = [](int) { return uint8_t{128}; };
    const auto shade = [](int x) { return static_cast<uint8_t>(x); };
    const auto shadeOfPair = [](int x) { return static_cast<uint8_t>(x / 2); };
    // Which factor gives these 256 results from these 256 inputs (the others nought)?
    const auto find = [](auto result, const std::vector<uint8_t>& bgr, int channel,
                         int16_t& factor) {
        // Tries the 16-bit factors from the lowest up and takes the first that reproduces all 256
        // results. Value v is read at pixel 2 * v, the first of the pair that shares it. A factor
        // that fits here is still tested together with the others on the mixed frames below.
        for (int candidate = -32768; candidate < 32768; ++candidate) {
            bool fits = true;
            for (int value = 0; value < 256 && fits; ++value) {
                fits = result(static_cast<int16_t>(candidate), static_cast<uint8_t>(value)) ==
                       bgr[static_cast<size_t>(2 * value) * 4 + channel];
            }
            if (fits) {
                factor = static_cast<int16_t>(candidate);
                return true;
            }
        }
        return false;
    };
    std::vector<uint8_t> bgr;
    const auto only = [](int16_t factor, uint8_t value) {
        return toByte(mulHigh(splat(value), factor));
    };
    // With both chromas at 128 their terms vanish and red is luma alone. In the next two steps
    // luma and one chroma rest at 128, so each colour shows a single factor: U in blue and green,
    // V in red and green.
    if (!convertedByVideoconvert(info, frame(shadeOfPair, same, same), bgr) ||
        !find(only, bgr, 2, f.y))
        return false;
    if (!convertedByVideoconvert(info, frame([](int) { return uint8_t{128}; }, shade, same), bgr) ||
        !find(only, bgr, 0, f.ub) || !find(only, bgr, 1, f.ug))
        return false;
    if (!convertedByVideoconvert(info, frame([](int) { return uint8_t{128}; }, same, shade), bgr) ||
        !find(only, bgr, 2, f.vr) || !find(only, bgr, 1, f.vg))
        return false;
    // Every light with every colour, each pair of pixels its own.
    uint32_t seed = 12345;
    // The seed is captured by reference, so the copies of this function passed for Y, U and V draw
    // from one sequence. It starts from a fixed value, and the same colours are thus checked on
    // the same frames each time. The top byte is used because the low bits of such a generator
    // repeat quickly.
    const auto next = [&seed](int) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<uint8_t>(seed >> 24);
    };
    for (int round = 0; round < 64; ++round) {
        const std::vector<uint8_t> planes = frame(next, next, next);
        if (!convertedByVideoconvert(info, planes, bgr)) return false;
        std::vector<uint8_t> mine(bgr.size());
        for (int row = 0; row < kHeight; ++row) {
            convertRowScalar(planes.data() + info.offset[0] + row * info.stride[0],
                             planes.data() + info.offset[1], planes.data() + info.offset[2],
                             mine.data() + row * kWidth * 4, 0, kWidth, f);
        }
        // One differing byte in any round rejects the factors, the fourth byte of a pixel
        // included; setInfo then keeps a videoconvert converter instead.
        if (mine != bgr) return false;
    }
    return true;
}

}  // namespace

}  // namespace tarvina

// The element, as GObject has it.
struct TarvinaPictureScale {
    // Must stay the first member: GObject and self() treat a pointer to the element and to its
    // parent as the same address. The instance memory is allocated by GObject without running C++
    // constructors, so the C++ objects are held by pointer, made in the init function and deleted
    // in finalize.
    GstVideoFilter parent;
    std::vector<tarvina::PlaneScale>* planes;
    std::vector<uint8_t>* line;
    GstVideoConverter* converter;  // for the formats scaled as videoscale does, by its converter
    // Into 32-bit BGR in the same pass when the picture comes as 4:2:0: scaled into a frame of
    // its own format first, then converted as videoconvert would.
    bool toRgb;
    // Describes the intermediate frame: the input's format at the output's size and pixel aspect.
    // It means something only while toRgb is set.
    GstVideoInfo* scaledInfo;
    GstBuffer* scaled;
    tarvina::RgbFactors* factors;
    GstVideoConverter* rgbConverter;  // when videoconvert converts otherwise than learnt
};
struct TarvinaPictureScaleClass {
    GstVideoFilterClass parent_class;
};

// Defines tarvina_picture_scale_get_type and the parent class pointer that finalize uses, and
// expects the class_init and init functions below under exactly these names.
G_DEFINE_TYPE(TarvinaPictureScale, tarvina_picture_scale, GST_TYPE_VIDEO_FILTER)

namespace tarvina {
namespace {

// The templates name every format, since what this scaler does not do itself goes through a
// converter.
GstStaticPadTemplate sinkTemplate =
    GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS,
                            GST_STATIC_CAPS(GST_VIDEO_CAPS_MAKE(GST_VIDEO_FORMATS_ALL)));
GstStaticPadTemplate srcTemplate =
    GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS,
                            GST_STATIC_CAPS(GST_VIDEO_CAPS_MAKE(GST_VIDEO_FORMATS_ALL)));

// The formats whose planes videoscale scales as 8-bit grey or as 32-bit pixels, with two
// taps: those this scaler does itself.
bool scaledHere(GstVideoFormat format) {
    // A format added here must be either planar with one 8-bit component a plane or packed in four
    // bytes, because setScaling tells just these two layouts apart.
    switch (format) {
        case GST_VIDEO_FORMAT_I420:
        case GST_VIDEO_FORMAT_YV12:
        case GST_VIDEO_FORMAT_Y41B:
        case GST_VIDEO_FORMAT_Y42B:
        case GST_VIDEO_FORMAT_Y444:
        case GST_VIDEO_FORMAT_GRAY8:
        case GST_VIDEO_FORMAT_BGRx:
        case GST_VIDEO_FORMAT_RGBx:
        case GST_VIDEO_FORMAT_xRGB:
        case GST_VIDEO_FORMAT_xBGR:
        case GST_VIDEO_FORMAT_BGRA:
        case GST_VIDEO_FORMAT_RGBA:
        case GST_VIDEO_FORMAT_ARGB:
        case GST_VIDEO_FORMAT_ABGR:
            return true;
        default:
            return false;
    }
}

// Any other format: videoscale's own converter, set as videoscale sets it.
GstVideoConverter* videoscaleConverter(GstVideoInfo* in, GstVideoInfo* out,
                                       const GstVideoRectangle& part) {
    GstStructure* options = gst_structure_new(
        "picture-scale", GST_VIDEO_CONVERTER_OPT_RESAMPLER_METHOD, GST_TYPE_VIDEO_RESAMPLER_METHOD,
        GST_VIDEO_RESAMPLER_METHOD_LINEAR, GST_VIDEO_RESAMPLER_OPT_MAX_TAPS, G_TYPE_INT, 2,
        GST_VIDEO_RESAMPLER_OPT_ENVELOPE, G_TYPE_DOUBLE, 2.0, GST_VIDEO_RESAMPLER_OPT_SHARPNESS,
        G_TYPE_DOUBLE, 1.0, GST_VIDEO_RESAMPLER_OPT_SHARPEN, G_TYPE_DOUBLE, 0.0,
        GST_VIDEO_CONVERTER_OPT_DEST_X, G_TYPE_INT, part.x, GST_VIDEO_CONVERTER_OPT_DEST_Y,
        G_TYPE_INT, part.y, GST_VIDEO_CONVERTER_OPT_DEST_WIDTH, G_TYPE_INT, part.w,
        GST_VIDEO_CONVERTER_OPT_DEST_HEIGHT, G_TYPE_INT, part.h, GST_VIDEO_CONVERTER_OPT_THREADS,
        G_TYPE_UINT, 1u, nullptr);
    return gst_video_converter_new(in, out, options);  // takes the options
}

// Serves for the filter pointer and the GObject pointer alike, as both are the address of the same
// instance. It checks no type.
TarvinaPictureScale* self(gpointer object) {
    return reinterpret_cast<TarvinaPictureScale*>(object);
}

// Caps that are not settled yet may hold a list of formats instead of one, so both are searched. A
// missing format field counts as not having it.
bool hasFormat(const GstStructure* s, const char* format) {
    const GValue* formats = gst_structure_get_value(s, "format");
    if (!formats) return false;
    if (G_VALUE_HOLDS_STRING(formats)) return g_strcmp0(g_value_get_string(formats), format) == 0;
    if (!GST_VALUE_HOLDS_LIST(formats)) return false;
    for (guint i = 0; i < gst_value_list_get_size(formats); ++i) {
        const GValue* one = gst_value_list_get_value(formats, i);
        if (G_VALUE_HOLDS_STRING(one) && g_strcmp0(g_value_get_string(one), format) == 0)
            return true;
    }
    return false;
}

// Caps without the field count as progressive. An interlaced picture is not offered as BGR, since
// its chroma rows belong to separate fields.
bool progressive(const GstStructure* s) {
    const char* mode = gst_structure_get_string(s, "interlace-mode");
    return !mode || g_strcmp0(mode, "progressive") == 0;
}

// Any size on the other side, the format and everything else kept; and a 4:2:0 picture also
// as 32-bit BGR, first (what the sinks take), which it then comes out as.
GstCaps* transformCaps(GstBaseTransform*, GstPadDirection direction, GstCaps* caps,
                       GstCaps* filter) {
    // An I420 sink at 1920x1080 yields BGRx of any size, then I420 of any size; asked from the
    // source side, BGRx yields I420 and then BGRx. Order is preference in caps, so the converted
    // form has to be merged before the plain one.
    GstCaps* result = gst_caps_new_empty();
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure* from = gst_caps_get_structure(caps, i);
        GstCapsFeatures* features = gst_caps_get_features(caps, i);
        // The conversion reads and writes plain memory, so caps with other memory features get no
        // second format.
        const bool system =
            gst_caps_features_is_equal(features, GST_CAPS_FEATURES_MEMORY_SYSTEM_MEMORY);
        GstStructure* s = gst_structure_copy(from);
        gst_structure_set(s, "width", GST_TYPE_INT_RANGE, 1, G_MAXINT, "height", GST_TYPE_INT_RANGE,
                          1, G_MAXINT, nullptr);
        if (gst_structure_has_field(s, "pixel-aspect-ratio")) {
            gst_structure_set(s, "pixel-aspect-ratio", GST_TYPE_FRACTION_RANGE, 1, G_MAXINT,
                              G_MAXINT, 1, nullptr);
        }
        const bool fromYuv =
            direction == GST_PAD_SINK && hasFormat(from, "I420") && progressive(from);
        const bool fromRgb =
            direction == GST_PAD_SRC && hasFormat(from, "BGRx") && progressive(from);
        if (system && (fromYuv || fromRgb)) {
            GstStructure* other = gst_structure_copy(s);
            gst_structure_set(other, "format", G_TYPE_STRING, fromYuv ? "BGRx" : "I420", nullptr);
            // These fields describe the colours of the side asked about and would be wrong for the
            // other format.
            gst_structure_remove_fields(other, "colorimetry", "chroma-site", nullptr);
            result = gst_caps_merge_structure_full(result, other, gst_caps_features_copy(features));
        }
        result = gst_caps_merge_structure_full(result, s, gst_caps_features_copy(features));
    }
    if (filter) {
        // Keeps the order of the filter, that is, the preference of the element asking.
        GstCaps* both = gst_caps_intersect_full(filter, result, GST_CAPS_INTERSECT_FIRST);
        gst_caps_unref(result);
        result = both;
    }
    return result;
}

// The size downstream asks for; what it leaves open stays as it comes in.
GstCaps* fixateCaps(GstBaseTransform*, GstPadDirection, GstCaps* caps, GstCaps* othercaps) {
    // Settles on the first structure, the preferred one. A range from 1 up for the width becomes
    // the input's width, while a width already fixed stays. If downstream fixes 640 wide and
    // leaves the height open, 1920x1080 comes out as 640x1080, and picturePart then places the
    // picture within it.
    othercaps = gst_caps_make_writable(gst_caps_truncate(othercaps));
    GstStructure* in = gst_caps_get_structure(caps, 0);
    GstStructure* out = gst_caps_get_structure(othercaps, 0);
    int value = 0;
    if (gst_structure_get_int(in, "width", &value))
        gst_structure_fixate_field_nearest_int(out, "width", value);
    if (gst_structure_get_int(in, "height", &value))
        gst_structure_fixate_field_nearest_int(out, "height", value);
    int n = 1, d = 1;
    if (gst_structure_get_fraction(in, "pixel-aspect-ratio", &n, &d) &&
        gst_structure_has_field(out, "pixel-aspect-ratio"))
        gst_structure_fixate_field_nearest_fraction(out, "pixel-aspect-ratio", n, d);
    return gst_caps_fixate(othercaps);
}

// As videoscale has it: a picture whose shape the output's pixel aspect cannot hold exactly is
// scaled into the largest part that holds it, and the rest (a pixel or so here) left black.
GstVideoRectangle picturePart(const GstVideoInfo* in, const GstVideoInfo* out) {
    // Starts with the whole output, which is also the answer when the shapes cannot be computed,
    // as when a fraction overflows.
    GstVideoRectangle part{0, 0, GST_VIDEO_INFO_WIDTH(out), GST_VIDEO_INFO_HEIGHT(out)};
    int darN = 0, darD = 0, n = 0, d = 0;
    if (!gst_util_fraction_multiply(GST_VIDEO_INFO_WIDTH(in), GST_VIDEO_INFO_HEIGHT(in),
                                    GST_VIDEO_INFO_PAR_N(in), GST_VIDEO_INFO_PAR_D(in), &darN,
                                    &darD) ||
        !gst_util_fraction_multiply(darN, darD, GST_VIDEO_INFO_PAR_D(out),
                                    GST_VIDEO_INFO_PAR_N(out), &n, &d) ||
        n <= 0 || d <= 0)
        return part;
    // n / d is the picture's shape counted in output pixels. 1920x1080 into 640x1080 with square
    // pixels gives 640 * 9 / 16 = 360 rows, placed from row 360. Into 1000x500 it would need 562
    // rows, so the height rules instead: 500 * 16 / 9 = 888 columns, from column 56.
    const int toHeight = static_cast<int>(gst_util_uint64_scale_int(part.w, d, n));
    if (toHeight <= part.h) {
        part.y = (part.h - toHeight) / 2;
        part.h = toHeight;
    } else {
        const int toWidth = static_cast<int>(gst_util_uint64_scale_int(part.h, n, d));
        part.x = (part.w - toWidth) / 2;
        part.w = toWidth;
    }
    return part;
}

// Brings the element back to having no plan. Pointers are cleared after they are freed, because
// both setInfo and finalize come here and a plan may be half built when setInfo fails. The scratch
// line, scaledInfo and factors are kept for reuse.
void dropStages(TarvinaPictureScale* scale) {
    scale->planes->clear();
    if (scale->converter) gst_video_converter_free(scale->converter);
    scale->converter = nullptr;
    if (scale->rgbConverter) gst_video_converter_free(scale->rgbConverter);
    scale->rgbConverter = nullptr;
    if (scale->scaled) gst_buffer_unref(scale->scaled);
    scale->scaled = nullptr;
    scale->toRgb = false;
}

gboolean setScaling(GstVideoFilter* filter, GstVideoInfo* in, GstVideoInfo* out);

// Runs when caps are settled, not for each frame, which is what makes the search in learnFactors
// bearable. Equal formats need scaling alone; the one other pair transformCaps offers is I420 to
// BGRx.
gboolean setInfo(GstVideoFilter* filter, GstCaps* incaps, GstVideoInfo* in, GstCaps*,
                 GstVideoInfo* out) {
    auto* scale = self(filter);
    dropStages(scale);
    if (GST_VIDEO_INFO_FORMAT(in) == GST_VIDEO_INFO_FORMAT(out)) return setScaling(filter, in, out);
    // The picture scaled in its own format as the scaler alone would, then converted: the
    // format the scaler alone would give, at the output's size and shape.
    GstVideoInfo* scaled = scale->scaledInfo;
    GstCaps* scaledCaps = gst_caps_copy(incaps);
    gst_caps_set_simple(scaledCaps, "width", G_TYPE_INT, GST_VIDEO_INFO_WIDTH(out), "height",
                        G_TYPE_INT, GST_VIDEO_INFO_HEIGHT(out), "pixel-aspect-ratio",
                        GST_TYPE_FRACTION, out->par_n, out->par_d, nullptr);
    const bool known = gst_video_info_from_caps(scaled, scaledCaps);
    gst_caps_unref(scaledCaps);
    if (!known) return FALSE;
    if (!setScaling(filter, in, scaled)) return FALSE;
    // Must follow setScaling, which switches passthrough on for equal sizes. The frame still has
    // to become BGR then, and passthrough would hand the I420 data on untouched.
    gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(filter), FALSE);
    scale->toRgb = true;
    // One buffer serves all frames until the caps change; its contents do not outlive a call of
    // transformFrame.
    scale->scaled = gst_buffer_new_allocate(nullptr, scaled->size, nullptr);
    if (!learnFactors(*scaled, *scale->factors)) {
        scale->rgbConverter = gst_video_converter_new(scaled, out, nullptr);
        if (!scale->rgbConverter) return FALSE;
    }
    return TRUE;
}

// Ends in one of three states: passthrough with no plan, a converter for the whole picture, or a
// PlaneScale for each plane. For BGR output, out is the intermediate format, not the one sent
// downstream.
gboolean setScaling(GstVideoFilter* filter, GstVideoInfo* in, GstVideoInfo* out) {
    auto* scale = self(filter);
    const GstVideoRectangle part = picturePart(in, out);
    if (part.w <= 0 || part.h <= 0) return FALSE;
    const bool same = part.w == GST_VIDEO_INFO_WIDTH(in) && part.h == GST_VIDEO_INFO_HEIGHT(in) &&
                      part.w == GST_VIDEO_INFO_WIDTH(out) && part.h == GST_VIDEO_INFO_HEIGHT(out);
    // Set in either case, so that passthrough from earlier caps does not linger.
    gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(filter), same);
    if (same) return TRUE;
    // A source of odd size in a format with half-size planes comes out of videoscale otherwise
    // than its planes' sizes tell (not found out yet): its own converter scales it.
    const bool odd =
        GST_VIDEO_INFO_IS_YUV(in) && ((GST_VIDEO_INFO_WIDTH(in) | GST_VIDEO_INFO_HEIGHT(in)) & 1);
    if (!scaledHere(GST_VIDEO_INFO_FORMAT(in)) || odd) {
        scale->converter = videoscaleConverter(in, out, part);
        return scale->converter != nullptr;
    }
    const GstVideoFormatInfo* format = in->finfo;
    const bool packed = GST_VIDEO_INFO_IS_RGB(in);
    const bool fullRange = out->colorimetry.range == GST_VIDEO_COLOR_RANGE_0_255;
    for (guint p = 0; p < GST_VIDEO_INFO_N_PLANES(in); ++p) {
        PlaneScale plane;
        // Planar formats have one component a plane, in the plane's order.
        const int comp = packed ? 0 : static_cast<int>(p);
        plane.pixelBytes = packed ? 4 : 1;
        plane.inWidth = GST_VIDEO_INFO_COMP_WIDTH(in, comp);
        const int inHeight = GST_VIDEO_INFO_COMP_HEIGHT(in, comp);
        plane.planeWidth = GST_VIDEO_INFO_COMP_WIDTH(out, comp);
        plane.planeHeight = GST_VIDEO_INFO_COMP_HEIGHT(out, comp);
        plane.outWidth = GST_VIDEO_FORMAT_INFO_SCALE_WIDTH(format, comp, part.w);
        plane.outHeight = GST_VIDEO_FORMAT_INFO_SCALE_HEIGHT(format, comp, part.h);
        plane.left = GST_VIDEO_FORMAT_INFO_SCALE_WIDTH(format, comp, part.x);
        plane.top = GST_VIDEO_FORMAT_INFO_SCALE_HEIGHT(format, comp, part.y);
        // A plane kept, halved or scaled one way only takes other paths in videoscale.
        const int iw = plane.inWidth, ow = plane.outWidth, oh = plane.outHeight;
        if (iw == ow || inHeight == oh || iw == 2 * ow || inHeight == 2 * oh) {
            // One such plane sends the whole picture to the converter, so the planes gathered so
            // far are dropped. 1920x1080 to 960x540 ends here at the first plane, as 1920 is twice
            // 960.
            scale->planes->clear();
            scale->converter = videoscaleConverter(in, out, part);
            return scale->converter != nullptr;
        }
        if (packed) {
            // Black, opaque: the byte that is none of red, green and blue is alpha or padding.
            std::fill(plane.black, plane.black + 4, uint8_t{0xff});
            for (int c = 0; c < 3; ++c) plane.black[GST_VIDEO_INFO_COMP_POFFSET(in, c)] = 0;
        } else if (GST_VIDEO_FORMAT_INFO_IS_YUV(format) && comp > 0) {
            // 128 is neutral chroma; 0 would tint the border.
            plane.black[0] = 128;
        } else {
            // Black luma is 16 in limited range and 0 in full range or grey.
            plane.black[0] = fullRange || GST_VIDEO_FORMAT_INFO_IS_GRAY(format) ? 0 : 16;
        }
        // Both sets of taps depend on sizes alone, so they are worked out here and merely read
        // while frames are scaled.
        plane.columns.columns(plane.inWidth, plane.outWidth);
        if (!plane.rows.rows(inHeight, plane.outHeight)) {  // not two taps: videoscale's way
            scale->planes->clear();
            scale->converter = videoscaleConverter(in, out, part);
            return scale->converter != nullptr;
        }
        scale->planes->push_back(std::move(plane));
    }
    return TRUE;
}

GstFlowReturn scaleFrame(TarvinaPictureScale* scale, GstVideoFrame* in, GstVideoFrame* out) {
    // The converter comes first: while one is set the list of planes is empty, and it writes the
    // whole picture.
    if (scale->converter) {
        gst_video_converter_frame(scale->converter, in, out);
        return GST_FLOW_OK;
    }
    const auto& planes = *scale->planes;
    // The planes are done one after another with the same scratch line, which scalePlane resizes
    // as it needs; once it has grown to the largest plane, further frames allocate nothing.
    for (guint p = 0; p < planes.size(); ++p) {
        fillBorders(planes[p], static_cast<uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(out, p)),
                    GST_VIDEO_FRAME_PLANE_STRIDE(out, p));
        scalePlane(planes[p], static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(in, p)),
                   GST_VIDEO_FRAME_PLANE_STRIDE(in, p),
                   static_cast<uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(out, p)),
                   GST_VIDEO_FRAME_PLANE_STRIDE(out, p), *scale->line);
    }
    return GST_FLOW_OK;
}

GstFlowReturn transformFrame(GstVideoFilter* filter, GstVideoFrame* in, GstVideoFrame* out) {
    auto* scale = self(filter);
    if (!scale->toRgb) return scaleFrame(scale, in, out);
    GstVideoFrame scaled;
    if (!gst_video_frame_map(&scaled, scale->scaledInfo, scale->scaled, GST_MAP_READWRITE))
        return GST_FLOW_ERROR;
    // Of the same size the picture is only converted.
    GstVideoFrame* source = scale->planes->empty() && !scale->converter ? in : &scaled;
    if (source == &scaled) scaleFrame(scale, in, &scaled);
    if (scale->rgbConverter) {
        gst_video_converter_frame(scale->rgbConverter, source, out);
    } else {
        const auto plane = [&](int comp, int row) {
            return static_cast<const uint8_t*>(GST_VIDEO_FRAME_COMP_DATA(source, comp)) +
                   static_cast<ptrdiff_t>(row) * GST_VIDEO_FRAME_COMP_STRIDE(source, comp);
        };
        const int width = GST_VIDEO_FRAME_WIDTH(out);
        // Rows 2k and 2k + 1 read the same chroma row k, as the scalar row does with columns.
        for (int row = 0; row < GST_VIDEO_FRAME_HEIGHT(out); ++row) {
            convertRow(plane(0, row), plane(1, row >> 1), plane(2, row >> 1),
                       static_cast<uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(out, 0)) +
                           static_cast<ptrdiff_t>(row) * GST_VIDEO_FRAME_PLANE_STRIDE(out, 0),
                       width, *scale->factors);
        }
    }
    // Every path after the successful mapping must come through here; the buffer is mapped again
    // for the next frame.
    gst_video_frame_unmap(&scaled);
    return GST_FLOW_OK;
}

void finalize(GObject* object) {
    // Has to come before the deletes, as dropStages clears the list of planes. The parent's
    // finalize goes last, since it ends the life of the instance.
    dropStages(self(object));
    delete self(object)->planes;
    delete self(object)->line;
    delete self(object)->scaledInfo;
    delete self(object)->factors;
    G_OBJECT_CLASS(tarvina_picture_scale_parent_class)->finalize(object);
}

}  // namespace
}  // namespace tarvina

static void tarvina_picture_scale_class_init(TarvinaPictureScaleClass* klass) {
    using namespace tarvina;
    // The parent class pointer used at the end of finalize is set up by the code of G_DEFINE_TYPE
    // before this function runs.
    G_OBJECT_CLASS(klass)->finalize = finalize;
    auto* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(element, "Picture scaler",
                                          "Filter/Converter/Video/Scaler",
                                          "Bilinear scaling a plane at a time", "Tarvina-412");
    gst_element_class_add_static_pad_template(element, &sinkTemplate);
    gst_element_class_add_static_pad_template(element, &srcTemplate);
    auto* transform = GST_BASE_TRANSFORM_CLASS(klass);
    transform->transform_caps = transformCaps;
    transform->fixate_caps = fixateCaps;
    // With identical caps on both sides buffers are passed on as they are; setScaling decides the
    // cases where caps differ but the picture's size does not.
    transform->passthrough_on_same_caps = TRUE;
    auto* video = GST_VIDEO_FILTER_CLASS(klass);
    video->set_info = setInfo;
    video->transform_frame = transformFrame;
}

// Runs for each new element before caps are known. dropStages and finalize rely on every pointer
// here being either valid or null.
static void tarvina_picture_scale_init(TarvinaPictureScale* scale) {
    scale->planes = new std::vector<tarvina::PlaneScale>;
    scale->line = new std::vector<uint8_t>;
    scale->converter = nullptr;
    scale->toRgb = false;
    scale->scaledInfo = new GstVideoInfo;
    scale->scaled = nullptr;
    scale->factors = new tarvina::RgbFactors;
    scale->rgbConverter = nullptr;
    // As videoscale: late frames are not scaled.
    gst_base_transform_set_qos_enabled(GST_BASE_TRANSFORM(scale), TRUE);
}

namespace tarvina {

void registerPictureScaler() {
    // May be called repeatedly and from several threads; the registration happens once. GStreamer
    // must be initialised before the first call.
    static std::once_flag once;
    std::call_once(once, [] {
        // Registered without a plugin, for this process alone. Rank none keeps automatic plugging
        // from choosing the element, so a pipeline gets it by asking for its name.
        gst_element_register(nullptr, kPictureScalerName, GST_RANK_NONE,
                             tarvina_picture_scale_get_type());
    });
}

}  // namespace tarvina
