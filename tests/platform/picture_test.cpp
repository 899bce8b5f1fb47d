// Pictures load at the screen's density: the @2x file beside the named one above ratio 1, fitted
// to fractional ratios, and the named file alone at ratio 1.
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tarvina {
namespace {

class DensePictures : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        write("key.jpg", QSize(10, 14), Qt::red);
        write("key@2x.jpg", QSize(20, 28), Qt::blue);
        write("plain.png", QSize(8, 6), Qt::green);
    }
    void write(const QString& name, QSize size, QColor colour) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(path(name)));
    }
    QString path(const QString& name) const { return dir.path() + '/' + name; }
    QTemporaryDir dir;
};

TEST_F(DensePictures, EachRatioGetsThePixelsItShows) {
    const struct {
        double ratio;
        QSize pixels;
        bool dense;
    } cases[] = {{1.0, {10, 14}, false},
                 {1.25, {13, 18}, true},
                 {1.5, {15, 21}, true},
                 {2.0, {20, 28}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        const Picture p = loadPicture(path("key.jpg"), c.ratio);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->size(), c.pixels);
        EXPECT_EQ(p->deviceIndependentSize().toSize(), QSize(10, 14));
        const QColor centre = p->pixelColor(p->width() / 2, p->height() / 2);
        EXPECT_EQ(centre.blue() > centre.red(), c.dense);
    }
}

TEST_F(DensePictures, WithoutADenseFileTheNamedOneServesEveryRatio) {
    const Picture p = loadPicture(path("plain.png"), 2.0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size(), QSize(8, 6));
    EXPECT_EQ(p->devicePixelRatio(), 1.0);
    // Asked for by its own name, a dense file is a picture of its own pixels.
    EXPECT_EQ(loadPicture(path("key@2x.jpg"))->deviceIndependentSize().toSize(), QSize(20, 28));
    EXPECT_FALSE(loadPicture(path("none.jpg"), 2.0));
    EXPECT_EQ(doubleDensityPath(QStringLiteral("/a.b/1\u0430.jpg")),
              QStringLiteral("/a.b/1\u0430@2x.jpg"));
    EXPECT_EQ(doubleDensityPath(QStringLiteral(":/art/deck.png")),
              QStringLiteral(":/art/deck@2x.png"));
}

// The name's suffix picks the reader first; a file whose content is another format than its name
// says is still read, by its content.
TEST_F(DensePictures, ContentOfAnotherFormatThanTheNameIsStillRead) {
    QImage png(QSize(6, 4), QImage::Format_RGB32);
    png.fill(Qt::green);
    ASSERT_TRUE(png.save(path("green.jpg"), "PNG"));
    const Picture p = loadPicture(path("green.jpg"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size(), QSize(6, 4));
    EXPECT_EQ(p->pixelColor(3, 2), QColor(Qt::green));
}

}  // namespace
}  // namespace tarvina
