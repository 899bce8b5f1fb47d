// libFuzzer entry: colour conversion, shading and shaped bevel regions.
#include <QGuiApplication>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Surfaces and system colours want a GUI application; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarvina::fuzz::checkShapeColour(data, size);
    return 0;
}
