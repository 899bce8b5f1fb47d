// The cassette's label: names shortened in the middle, Cyrillic and Latin alike, and the notice
// for a file that cannot be played, which stays until it can be read.
#include <gtest/gtest.h>

#include <QTest>

#include "controls/deck_display/cassette_label.h"
#include "controls/deck_display/marker_lettering.h"

namespace tarvina {
namespace {

TEST(ElideMiddle, KeepsBothEndsAndWholeCharacters) {
    // One unit of width per character (a surrogate pair is one character).
    auto width = [](const QString& s) { return static_cast<double>(s.toUcs4().size()); };
    struct Case {
        QString text;
        double room;
        QString expected;
    };
    const QString smile = QString::fromUcs4(U"\U0001F600");
    for (const Case& c : {Case{"Песня.mp3", 20, "Песня.mp3"}, Case{"Песня.mp3", 9, "Песня.mp3"},
                          Case{"Песня.mp3", 8, "Песн…mp3"}, Case{"Long name.ogg", 5, "Lo…gg"},
                          Case{"ab" + smile + smile + "cd", 4, "ab…d"},
                          Case{smile + smile + smile + smile, 3, smile + "…" + smile},
                          Case{"abc", 0, "…"}, Case{"", 0, ""}}) {
        EXPECT_EQ(elideMiddle(c.text, c.room, width), c.expected) << c.text.toStdString();
    }
}

TEST(MarkerLettering, WritesCyrillicAndLatinAndTheSameTextAlike) {
    const QRawFont font = markerFont(11.5);
    ASSERT_TRUE(font.isValid());
    const QPainterPath cyrillic = markerPath(font, "Жёлтая подводная лодка");
    const QPainterPath latin = markerPath(font, "Yellow Submarine");
    EXPECT_GT(cyrillic.boundingRect().width(), 100);
    EXPECT_GT(latin.boundingRect().width(), 70);
    // Every letter has a glyph: none falls back to the empty box.
    for (const QString& s : {QString("Жёлтая"), QString("Yellow")}) {
        for (quint32 g : font.glyphIndexesForString(s)) EXPECT_NE(g, 0u) << s.toStdString();
    }
    EXPECT_EQ(markerPath(font, "Лодка"), markerPath(font, "Лодка"));
    EXPECT_TRUE(markerPath(font, "").isEmpty());
}

class Label : public ::testing::Test {
  protected:
    void SetUp() override {
        label.setGeometry(0, 0, 190, 24);
        label.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    }
    CassetteLabel label;
};

TEST_F(Label, ALongNameIsShortenedInTheMiddleToFit) {
    EXPECT_TRUE(label.shownName().isEmpty());
    label.setName("Короткое.mp3");
    EXPECT_EQ(label.shownName(), "Короткое.mp3");
    const QString longName = "Очень длинное название записи, которое не помещается на этикетке.mp3";
    label.setName(longName);
    const QString shown = label.shownName();
    EXPECT_LT(shown.size(), longName.size());
    EXPECT_TRUE(shown.startsWith("Очень")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".mp3")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
}

TEST_F(Label, TheUnplayableNoticeStaysUntilItCanBeReadThenTheNextNameFollows) {
    label.setName("Первая.mp3");
    const QImage plain = label.grab().toImage();
    label.setUnplayable("Сломанная.mp3");
    EXPECT_TRUE(label.showsNotice());
    EXPECT_EQ(label.shownName(), "Сломанная.mp3");
    EXPECT_NE(label.grab().toImage(), plain);
    label.setName("Третья.mp3");  // the next file plays at once
    EXPECT_TRUE(label.showsNotice());
    EXPECT_EQ(label.shownName(), "Сломанная.mp3");
    QTest::qWait(CassetteLabel::kNoticeMs / 2);
    EXPECT_TRUE(label.showsNotice());
    QTRY_COMPARE_WITH_TIMEOUT(label.shownName(), QString("Третья.mp3"), CassetteLabel::kNoticeMs);
    EXPECT_FALSE(label.showsNotice());
}

}  // namespace
}  // namespace tarvina
