// The rendered wheels against reference pictures that were generated once and reviewed by eye.
// TARVINA_UPDATE_GOLDEN=1 writes the pictures anew (review them before committing).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "tests/controls/thumbwheel/wheel_fixture.h"

namespace tarvina::test {
namespace {

QImage grabArea(QWidget* window, const QRect& area) {
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

void compareWithGolden(const QImage& actual, const QString& name) {
    const QString path = QStringLiteral(TARVINA_GOLDEN_DIR "/") + name;
    if (qEnvironmentVariableIntValue("TARVINA_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QStringLiteral(TARVINA_GOLDEN_DIR));
        ASSERT_TRUE(actual.save(path));
        GTEST_SKIP() << "wrote " << path.toStdString();
    }
    QImage golden(path);
    ASSERT_FALSE(golden.isNull()) << "missing reference picture " << path.toStdString();
    golden = golden.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(golden.size(), actual.size());
    int differing = 0;
    QPoint firstDiff;
    for (int y = 0; y < golden.height(); ++y) {
        for (int x = 0; x < golden.width(); ++x) {
            if (golden.pixel(x, y) != actual.pixel(x, y)) {
                if (differing++ == 0) firstDiff = QPoint(x, y);
            }
        }
    }
    if (differing != 0) actual.save(QDir::tempPath() + "/actual_" + name);
    EXPECT_EQ(differing, 0) << "first at (" << firstDiff.x() << ", " << firstDiff.y()
                            << "); the rendering was saved to the temp folder as actual_"
                            << name.toStdString();
}

// The deck's three wheels with their saved settings and design sizes (twips / 15), on grey.
TEST(WheelGolden, PlayerWheels) {
    WheelHost host;
    const PropertyBag volume = volumeBag();
    const PropertyBag speed = speedBag();
    const PropertyBag balance = balanceBag();
    bvlWHEEL* w3 = host.add("bvlWHEEL3", &volume, QRect(8, 8, 20, 64));
    bvlWHEEL* w2 = host.add("bvlWHEEL2", &speed, QRect(40, 8, 21, 65));
    bvlWHEEL* w1 = host.add("bvlWHEEL1", &balance, QRect(8, 84, 75, 18));
    ASSERT_EQ(w3->size(), QSize(20, 64));
    ASSERT_EQ(w2->size(), QSize(21, 65));
    ASSERT_EQ(w1->size(), QSize(75, 18));
    compareWithGolden(grabArea(host.window.get(), QRect(0, 0, 92, 110)), "player_wheels.png");
}

// A wheel turned a little, focused (two colours) and with each frame shape and button outline.
TEST(WheelGolden, ShapesButtonsAndColours) {
    WheelHost host;
    host.window->resize(240, 200);
    int y = 4;
    for (int shape = 0; shape <= 3; ++shape) {
        bvlWHEEL* w = host.add(QStringLiteral("shape%1").arg(shape), nullptr, QRect(4, y, 200, 30));
        w->SetFrameShape(shape);
        w->SetButtonShape(shape == 3 ? -1 : shape);
        w->SetBiColourUsage(3);
        w->SetWheelElapsed(255);
        w->SetWheelRemain(12028040);
        w->SetValue(30);
        y += 36;
    }
    compareWithGolden(grabArea(host.window.get(), QRect(0, 0, 240, y)), "shapes_buttons.png");
}

}  // namespace
}  // namespace tarvina::test
