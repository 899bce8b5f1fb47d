// The main of every widget test: the widgets need an application object and the tests run on its
// thread. Without a platform chosen (test discovery runs the binary bare) they run offscreen.
#include <gtest/gtest.h>

#include <QApplication>

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform has no pointer to grab and says so on every grab; the grab still routes
// the program's own mouse events, which is all the tests look at.
void quietGrabWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support grabbing the mouse"))) return;
    if (defaultHandler) defaultHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(quietGrabWarnings);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
