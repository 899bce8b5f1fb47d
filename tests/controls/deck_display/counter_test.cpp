// The tape counter: its figures, elapsed and remaining on a click, the length in its tooltip,
// and its drums rolling to a new figure.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>
#include <limits>

#include "controls/deck_display/counter_drums.h"
#include "controls/deck_display/tape_counter.h"

namespace tarvina {
namespace {

TEST(CounterText, WholeSecondsAsMinutesAndFromAnHourWithHours) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case c : {Case{0, "00:00"}, Case{0.99, "00:00"}, Case{59.9, "00:59"},
                         Case{60, "01:00"}, Case{605, "10:05"}, Case{3599.99, "59:59"},
                         Case{3600, "1:00:00"}, Case{3725.5, "1:02:05"}, Case{36000, "10:00:00"},
                         Case{-5, "00:00"}, Case{nan, "00:00"}, Case{inf, "00:00"}}) {
        EXPECT_EQ(counterText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
}

// A strip whose faces are told apart by their grey: face i is grey 10 + 15 i.
Picture testStrip() {
    QImage strip(drums::kCellWidth, drums::kCellHeight * drums::kFaceCount, QImage::Format_RGB32);
    for (int i = 0; i < drums::kFaceCount; ++i) {
        for (int y = 0; y < drums::kCellHeight; ++y) {
            for (int x = 0; x < drums::kCellWidth; ++x) {
                strip.setPixel(x, i * drums::kCellHeight + y,
                               qRgb(10 + 15 * i, 10 + 15 * i, 10 + 15 * i));
            }
        }
    }
    return makePicture(strip);
}

class Counter : public ::testing::Test {
  protected:
    void SetUp() override {
        counter.setDrums(testStrip());
        counter.setGeometry(0, 0, TapeCounter::kDrums * drums::kCellWidth, drums::kCellHeight);
    }
    // The face grey in the middle of drum i (0 the leftmost).
    int faceAt(int drum) {
        const QImage shot = counter.grab().toImage();
        return qRed(
            shot.pixel(drum * drums::kCellWidth + drums::kCellWidth / 2, drums::kCellHeight / 2));
    }
    TapeCounter counter;
};

TEST_F(Counter, AClickTurnsElapsedIntoRemainingAndBack) {
    counter.setTime(65.4, 200);
    EXPECT_EQ(counter.text().trimmed(), "01:05");
    EXPECT_TRUE(counter.toolTip().contains("03:20")) << counter.toolTip().toStdString();
    QTest::mouseClick(&counter, Qt::LeftButton);
    EXPECT_EQ(counter.shows(), TapeCounter::Shows::Remaining);
    // 134.6 s left shows as 2:15, so that it reads 00:00 only at the end.
    EXPECT_EQ(counter.text().trimmed(), "-02:15");
    counter.setTime(200, 200);
    EXPECT_EQ(counter.text().trimmed(), "-00:00");
    QTest::mouseClick(&counter, Qt::RightButton);  // only the left button counts
    EXPECT_EQ(counter.shows(), TapeCounter::Shows::Remaining);
    QTest::mouseClick(&counter, Qt::LeftButton);
    EXPECT_EQ(counter.text().trimmed(), "03:20");
    // Past ten hours the drums keep the seconds; the hours run out at the left.
    counter.setTime(0, 40000);
    QTest::mouseClick(&counter, Qt::LeftButton);
    EXPECT_EQ(counter.text(), "11:06:40");  // -11:06:40 on eight drums
}

TEST_F(Counter, WithoutALengthItCountsTheTimePlayedAndSaysTheLengthIsUnknown) {
    counter.toggle();
    counter.setTime(12, 0);
    EXPECT_EQ(counter.text().trimmed(), "00:12");
    EXPECT_TRUE(counter.toolTip().contains("неизвестна"));
}

TEST_F(Counter, TheDrumsShowTheFigureAndRollOnToTheNextOne) {
    counter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&counter));
    counter.setTime(8, 100);
    QTRY_VERIFY(!counter.rolling());
    // "   00:08": blank, blank, blank, 0, 0, colon, 0, 8.
    EXPECT_EQ(faceAt(0), 10 + 15 * drums::kBlank);
    EXPECT_EQ(faceAt(5), 10 + 15 * drums::kColon);
    EXPECT_EQ(faceAt(7), 10 + 15 * 8);
    counter.setTime(9, 100);
    EXPECT_TRUE(counter.rolling());
    QTRY_VERIFY(!counter.rolling());
    EXPECT_EQ(faceAt(7), 10 + 15 * 9);
    // 9 rolls on to the 0 at the strip's foot, not back up through 8 ... 1.
    counter.setTime(10, 100);
    int samples = 0;
    while (counter.rolling()) {
        const int face = (faceAt(7) - 10) / 15;
        EXPECT_TRUE(face == 9 || face == 10) << face;
        ++samples;
        QTest::qWait(10);
    }
    EXPECT_GT(samples, 0);
    EXPECT_EQ(faceAt(7), 10);
    EXPECT_EQ(faceAt(6), 10 + 15 * 1);
}

}  // namespace
}  // namespace tarvina
