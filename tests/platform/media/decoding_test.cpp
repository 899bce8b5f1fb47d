// What decodes a file, and where its length comes from: MPEG audio goes to mpg123 and leaves
// libav (FFmpeg and all it maps) to the video that needs it; the length comes from the playing
// pipeline itself, or for bare MPEG audio from counting its frames.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <QFile>
#include <set>
#include <string>

#include "platform/media/frame_scan.h"
#include "platform/media/gst_decoder_threads.h"
#include "platform/media/gst_duration.h"
#include "platform/media/gst_engine.h"
#include "platform/media/gst_engine_testing.h"
#include "tests/platform/media/media_fixture.h"

namespace tarvina::test {
namespace {

// Factory and plugin names of every element in the pipeline.
std::set<std::string> elementOrigins(GstElement* pipeline) {
    std::set<std::string> names;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        GstElementFactory* factory =
            gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item)));
        if (factory) {
            names.insert(GST_OBJECT_NAME(factory));
            if (const gchar* plugin =
                    gst_plugin_feature_get_plugin_name(GST_PLUGIN_FEATURE(factory)))
                names.insert(std::string("plugin:") + plugin);
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return names;
}

struct Decoding {
    const char* file;
    bool libav;  // the video needs it
};

class DecodedBy : public ::testing::TestWithParam<Decoding> {};

TEST_P(DecodedBy, Mpg123ForTheSoundLibavOnlyForVideo) {
    auto engine = makeGstEngine();
    engine->RenderFile(media(GetParam().file));
    const auto origins = elementOrigins(gstEnginePipeline(*engine));
    EXPECT_TRUE(origins.count("mpg123audiodec"));
    EXPECT_EQ(origins.count("plugin:libav") > 0, GetParam().libav);
}

INSTANTIATE_TEST_SUITE_P(Files, DecodedBy,
                         ::testing::Values(Decoding{"tone_plain.mp3", false},
                                           Decoding{"tone_xing.mp3", false},
                                           Decoding{"tone.mp2", false}, Decoding{"clip.mpg", true}),
                         [](const auto& p) { return testName(p.param.file); });

struct LengthSource {
    const char* file;
    bool counted;  // a bare run of MPEG audio frames: its frames are counted
};

void PrintTo(const LengthSource& s, std::ostream* os) { *os << s.file; }

class LengthWithoutSecondPipeline : public ::testing::TestWithParam<LengthSource> {};

TEST_P(LengthWithoutSecondPipeline, ThePrerolledPipelineOrTheFrameCountTellsTheLength) {
    auto engine = makeGstEngine();
    const QString path = media(GetParam().file);
    engine->RenderFile(path);
    GstElement* pipeline = gstEnginePipeline(*engine);
    EXPECT_EQ(playsFrameStream(pipeline), GetParam().counted);
    const auto length = GetParam().counted ? frameFileSeconds(QFile::encodeName(path).toStdString())
                                           : pipelineDuration(pipeline);
    ASSERT_TRUE(length.has_value());
    EXPECT_GE(*length, 1.99);
    EXPECT_LE(*length, 2.1);
    // And it is the length the engine gives, so no second opinion was asked.
    EXPECT_DOUBLE_EQ(*length, engine->Duration());
}

INSTANTIATE_TEST_SUITE_P(Files, LengthWithoutSecondPipeline,
                         ::testing::Values(LengthSource{"tone_plain.mp3", true},
                                           LengthSource{"tone.mp2", true},
                                           LengthSource{"tone_xing.mp3", true},
                                           LengthSource{"tone.wav", false},
                                           LengthSource{"clip.mov", false}),
                         [](const auto& p) { return testName(p.param.file); });

TEST(DecoderThreads, OneForEachStartedHdPictureAtMostTheCores) {
    struct {
        int width, height;
        unsigned cores;
        int threads;
    } cases[] = {
        {640, 480, 15, 1},   {1280, 720, 15, 1}, {1281, 720, 15, 2}, {1920, 1080, 15, 3},
        {3840, 2160, 15, 9}, {3840, 2160, 4, 4}, {0, 0, 15, 1},      {1920, 1080, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decoderThreads(c.width, c.height, c.cores), c.threads)
            << c.width << "x" << c.height << " on " << c.cores;
    }
}

}  // namespace
}  // namespace tarvina::test
