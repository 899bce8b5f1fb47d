// The baseline for the player's start: the least a Qt Widgets program does to show one picture
// of the deck's size (502 x 469) in a window without a frame.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QImage image(502, 469, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = qRgb(x % 256, y % 256, 128);
    }
    QLabel label;
    label.setWindowFlags(Qt::FramelessWindowHint);
    label.setWindowTitle(QStringLiteral("tarvina-baseline"));
    label.setPixmap(QPixmap::fromImage(image));
    label.resize(502, 469);
    label.show();
    return app.exec();
}
