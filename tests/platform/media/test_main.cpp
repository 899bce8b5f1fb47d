// The engine's tests run with a Qt application (video frames reach the widget through its event
// loop) and with the sound going to a fakesink the tests listen to.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/platform/media/media_fixture.h"

int main(int argc, char** argv) {
    // Listing the tests at build time happens without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    setenv("TARVINA_AUDIO_SINK", tarvina::test::kAudioTap, 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
