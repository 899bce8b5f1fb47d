#include "controls/position_slider/slider_bar_picture.h"

#include <QLinearGradient>
#include <QPainter>

namespace tarvina {

Picture drawnSliderBar() {
    QImage img(kSliderBarWidth, kSliderBarHeight, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient along(0, 0, kSliderBarWidth, 0);
    along.setColorAt(0.0, QColor(0, 24, 110));
    along.setColorAt(1.0, QColor(40, 130, 255));
    p.fillRect(img.rect(), along);
    // A light line along the top and a dark one along the bottom give the bar some relief.
    p.setPen(QColor(150, 200, 255, 140));
    p.drawLine(0, 1, kSliderBarWidth - 1, 1);
    p.setPen(QColor(0, 0, 40, 160));
    p.drawLine(0, kSliderBarHeight - 1, kSliderBarWidth - 1, kSliderBarHeight - 1);
    p.end();
    return makePicture(std::move(img));
}

Picture sliderBarPicture(double devicePixelRatio) {
    if (Picture art = loadPicture(QStringLiteral(":/art/slider_bar.png"), devicePixelRatio))
        return art;
    return drawnSliderBar();
}

}  // namespace tarvina
