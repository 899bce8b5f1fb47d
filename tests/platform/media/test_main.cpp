// The engine's tests run with a Qt application (video frames reach the widget through its event
// loop) and with the sound going to a fakesink the tests listen to.
#include <glib.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/platform/media/media_fixture.h"

namespace {

// A critical or a warning from GStreamer or GLib means the engine used them wrongly: it fails
// the test that was running, on whatever thread it came.
void failOnCritical(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
    g_log_default_handler(domain, level, message, nullptr);
    if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
        ADD_FAILURE() << (domain ? domain : "") << ": " << message;
    }
}

}  // namespace

int main(int argc, char** argv) {
    g_log_set_default_handler(failOnCritical, nullptr);
    // Listing the tests at build time happens without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    setenv("TARVINA_AUDIO_SINK", tarvina::test::kAudioTap, 1);
    setenv("GST_XINITTHREADS", "1", 1);  // as the program does, for the X image sink
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
