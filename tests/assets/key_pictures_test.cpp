// The four key pictures beside the program: exact names (one with a Cyrillic letter), size, a
// black surround for the mask, and looks that tell rest, pressed and hover apart.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>

namespace {

const QString kDir = QString::fromUtf8(TARVINA_IMAGES_DIR);

QImage key(const QString& name) { return QImage(kDir + '/' + name); }

// First row, from the top, that holds a lit pixel: where the key's top edge is.
int topEdge(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) > 40) return y;
    return img.height();
}

double meanGray(const QImage& img) {
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) sum += qGray(img.pixel(x, y));
    return sum / (img.width() * img.height());
}

TEST(KeyPictures, NamesAreExactAndTheTwoAlphabetsStayApart) {
    const QString cyrillicA = QStringLiteral("\u0430");
    for (const QString& name : {QStringLiteral("1.jpg"), QStringLiteral("2.jpg"),
                                "1" + cyrillicA + ".jpg", QStringLiteral("2a.jpg")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QFileInfo::exists(kDir + '/' + name));
        const QImage img = key(name);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(47, 67));
    }
    EXPECT_FALSE(QFileInfo::exists(kDir + "/1a.jpg"));
    EXPECT_FALSE(QFileInfo::exists(kDir + "/2" + cyrillicA + ".jpg"));
}

// JPEG keeps the surround black up to a rounding step of the compression next to the key's
// edge; anything brighter would show as a fringe once the mask cuts the black away.
TEST(KeyPictures, SurroundIsBlack) {
    for (const QString& name : QDir(kDir).entryList({"*.jpg"}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        const QImage img = key(name);
        ASSERT_FALSE(img.isNull());
        const int w = img.width() - 1, h = img.height() - 1;
        for (QPoint p : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h), QPoint(0, h / 2),
                         QPoint(w, h / 2)})
            EXPECT_LE(std::max({qRed(img.pixel(p)), qGreen(img.pixel(p)), qBlue(img.pixel(p))}), 2)
                << p.x() << "," << p.y();
    }
}

TEST(KeyPictures, PressedKeySitsLowerAndHoverIsLighter) {
    const QImage rest = key("1.jpg"), down = key("2.jpg");
    const QImage hover = key(QStringLiteral("1\u0430.jpg")), downHover = key("2a.jpg");
    EXPECT_GT(topEdge(down), topEdge(rest));
    EXPECT_EQ(topEdge(downHover), topEdge(down));
    EXPECT_LT(meanGray(down), meanGray(rest));
    EXPECT_GT(meanGray(hover), meanGray(rest));
    EXPECT_GT(meanGray(downHover), meanGray(down));
}

}  // namespace
