// The picture scaler shows the picture videoscale showed: the same frame through videoscale and
// videoconvert, and through the scaler and videoconvert, into 32-bit RGB at the sizes the deck
// uses (full screen, the panel, odd sizes, up and down, a picture of non-square pixels) compares
// within rounding. The measure tells a nearest-neighbour picture and a half-pixel shift apart.
#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/gst_picture_scaler.h"
#include "platform/media/gst_support.h"

namespace tarvina::test {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel
    uint8_t at(int x, int y, int c) const {
        return rgb[(static_cast<size_t>(y) * width + x) * 3 + c];
    }
};

// Fine detail in light and in colour everywhere, none of it periodic at the sizes used: rings
// whose frequency grows outwards, and colour bands crossing them.
GstSample* fixtureFrame(const char* format, int width, int height, const char* par,
                        const char* colorimetry = nullptr) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = x - width * 0.4, dy = y - height * 0.55;
            const double ring = std::sin((dx * dx + dy * dy) * 0.0009);
            const double band = std::sin(x * 0.11 + y * 0.05);
            const double wave = std::cos(x * 0.037 - y * 0.13);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(128 + 90 * ring + 30 * wave);  // blue
            p[1] = static_cast<uint8_t>(128 + 70 * ring - 40 * band);  // green
            p[2] = static_cast<uint8_t>(128 + 60 * band + 50 * wave);  // red
            p[3] = 0xff;
        }
    }
    // Into the format by videoconvert, as a decoder would hand it over.
    const std::string description =
        "appsrc name=in ! videoconvert ! video/x-raw,format=" + std::string(format) +
        (colorimetry ? std::string(",colorimetry=") + colorimetry : std::string()) +
        " ! appsink name=out";
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    GstElement* in = gst_bin_get_by_name(GST_BIN(pipeline), "in");
    GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    const std::string caps =
        "video/x-raw,format=BGRx,framerate=25/1,width=" + std::to_string(width) +
        ",height=" + std::to_string(height) + ",pixel-aspect-ratio=" + par;
    GstCaps* sourceCaps = gst_caps_from_string(caps.c_str());
    g_object_set(in, "caps", sourceCaps, "format", GST_FORMAT_TIME, nullptr);
    gst_caps_unref(sourceCaps);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBuffer* buffer = gst_buffer_new_memdup(rgb.data(), rgb.size());
    GST_BUFFER_PTS(buffer) = 0;
    GST_BUFFER_DURATION(buffer) = GST_SECOND / 25;
    gst_app_src_push_buffer(GST_APP_SRC(in), buffer);
    gst_app_src_end_of_stream(GST_APP_SRC(in));
    GstSample* sample = gst_app_sink_pull_sample(GST_APP_SINK(out));
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(in);
    gst_object_unref(out);
    gst_object_unref(pipeline);
    return sample;
}

// The frame through the elements (a description between appsrc and appsink), as 32-bit RGB at
// width x height with square pixels.
Picture shown(GstSample* frame, const std::string& elements, int width, int height) {
    const std::string description =
        "appsrc name=in ! " + elements + " ! video/x-raw,width=" + std::to_string(width) +
        ",height=" + std::to_string(height) +
        ",pixel-aspect-ratio=1/1 ! videoconvert ! video/x-raw,format=BGRx ! appsink name=out";
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    EXPECT_NE(pipeline, nullptr) << description;
    if (!pipeline) return {};
    GstElement* in = gst_bin_get_by_name(GST_BIN(pipeline), "in");
    GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    g_object_set(in, "caps", gst_sample_get_caps(frame), "format", GST_FORMAT_TIME, nullptr);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    gst_app_src_push_buffer(GST_APP_SRC(in), gst_buffer_ref(gst_sample_get_buffer(frame)));
    gst_app_src_end_of_stream(GST_APP_SRC(in));
    Picture picture;
    if (GstSample* sample = gst_app_sink_pull_sample(GST_APP_SINK(out))) {
        GstVideoInfo info;
        GstVideoFrame mapped;
        if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
            gst_video_frame_map(&mapped, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
            picture.width = info.width;
            picture.height = info.height;
            picture.rgb.resize(static_cast<size_t>(info.width) * info.height * 3);
            for (int y = 0; y < info.height; ++y) {
                const auto* row =
                    static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&mapped, 0)) +
                    static_cast<ptrdiff_t>(y) * GST_VIDEO_FRAME_PLANE_STRIDE(&mapped, 0);
                for (int x = 0; x < info.width; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        picture.rgb[(static_cast<size_t>(y) * info.width + x) * 3 + c] =
                            row[4 * x + c];
                    }
                }
            }
            gst_video_frame_unmap(&mapped);
        }
        gst_sample_unref(sample);
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(in);
    gst_object_unref(out);
    gst_object_unref(pipeline);
    return picture;
}

double psnr(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < a.rgb.size(); ++i) {
        const double d = static_cast<double>(a.rgb[i]) - b.rgb[i];
        sum += d * d;
    }
    if (sum == 0.0) return 99.0;
    return 10.0 * std::log10(255.0 * 255.0 * static_cast<double>(a.rgb.size()) / sum);
}

// Half a pixel to the right: each pixel the mean of itself and its right neighbour.
Picture halfPixelRight(const Picture& p) {
    Picture shifted = p;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x + 1 < p.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                shifted.rgb[(static_cast<size_t>(y) * p.width + x) * 3 + c] =
                    static_cast<uint8_t>((p.at(x, y, c) + p.at(x + 1, y, c) + 1) / 2);
            }
        }
    }
    return shifted;
}

constexpr double kSamePicture = 45.0;  // dB
const std::string kOld = "videoscale";
const std::string kNew = kPictureScalerName;

struct Case {
    const char* name;
    const char* format;
    int inWidth, inHeight;
    const char* par;
    int outWidth, outHeight;
};

class PictureScaler : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override { ensureGstInit(); }
};

TEST_P(PictureScaler, ShowsWhatVideoscaleShowed) {
    const Case& c = GetParam();
    GstSample* frame = fixtureFrame(c.format, c.inWidth, c.inHeight, c.par);
    ASSERT_NE(frame, nullptr);
    const Picture before = shown(frame, kOld, c.outWidth, c.outHeight);
    const Picture after = shown(frame, kNew, c.outWidth, c.outHeight);
    gst_sample_unref(frame);
    ASSERT_EQ(before.width, c.outWidth);
    ASSERT_EQ(after.width, c.outWidth);
    ASSERT_EQ(after.height, c.outHeight);
    EXPECT_GE(psnr(before, after), kSamePicture);
    // The corners and the middle: the border videoscale leaves (the last row at full screen)
    // is where it was.
    for (int y : {0, c.outHeight / 2, c.outHeight - 1}) {
        for (int x : {0, c.outWidth / 2, c.outWidth - 1}) {
            for (int ch = 0; ch < 3; ++ch) {
                EXPECT_NEAR(before.at(x, y, ch), after.at(x, y, ch), 3) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureScaler,
    ::testing::Values(
        // Full screen on a 1920 x 1080 screen: the place below the controls.
        Case{"FullScreen1080", "I420", 1920, 1080, "1/1", 1875, 1055},
        Case{"PanelFromVga", "I420", 640, 480, "1/1", 240, 180},
        Case{"OddSizesDown", "I420", 1279, 719, "1/1", 333, 187},
        Case{"OddSizesUp", "I420", 321, 241, "1/1", 1001, 751},
        // 4:3 PAL with its pixels 16:15 into square pixels, a row taller than its shape.
        Case{"NonSquarePixels", "I420", 720, 576, "16/15", 767, 576},
        Case{"Planar422", "Y42B", 640, 480, "1/1", 427, 321},
        Case{"Semiplanar420", "NV12", 640, 480, "1/1", 427, 321},
        Case{"Rgb", "BGRx", 640, 480, "1/1", 427, 321},
        Case{"PackedYuv", "YUY2", 640, 480, "1/1", 427, 321}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// The measure is strict enough: a nearest-neighbour picture or one half a pixel off fails it.
TEST(PictureScalerMeasure, TellsNearestNeighbourAndAHalfPixelShiftApart) {
    ensureGstInit();
    GstSample* frame = fixtureFrame("I420", 1920, 1080, "1/1");
    ASSERT_NE(frame, nullptr);
    const Picture bilinear = shown(frame, kOld, 1875, 1055);
    const Picture nearest = shown(frame, "videoscale method=nearest-neighbour", 1875, 1055);
    gst_sample_unref(frame);
    EXPECT_LT(psnr(bilinear, nearest), kSamePicture);
    EXPECT_LT(psnr(bilinear, halfPixelRight(bilinear)), kSamePicture);
}

// Of the same size the picture is only converted, to the byte as videoconvert converts it, in
// the colours of standard and high definition and in full range.
TEST(PictureScalerMeasure, SameSizeIsConvertedAsVideoconvertDoes) {
    ensureGstInit();
    for (const char* colorimetry : {"bt601", "bt709", "jpeg"}) {
        SCOPED_TRACE(colorimetry);
        GstSample* frame = fixtureFrame("I420", 640, 480, "1/1", colorimetry);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(psnr(shown(frame, "videoconvert", 640, 480), shown(frame, kNew, 640, 480)), 99.0);
        gst_sample_unref(frame);
    }
}

}  // namespace
}  // namespace tarvina::test
