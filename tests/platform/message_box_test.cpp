#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace tarvina {
namespace {

QList<QMessageBox*> shownBoxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes.append(box);
    }
    return boxes;
}

// Told from outside, a thousand times: each call returns at once (a box shown with exec() would
// hang the test here), and one box gathers them, with the latest in full and the rest counted.
TEST(ToldMessages, OneBoxGathersThemAndNoCallWaits) {
    QWidget deck;
    deck.show();
    MessageService& messages = desktopMessages();
    for (int i = 0; i < 1000; ++i) {
        messages.tell(&deck, MessageIcon::Warning, QStringLiteral("Тарвина-412"),
                      QStringLiteral("Не удалось открыть: «%1»").arg(i % 10 == 9 ? 9 : i));
    }
    QList<QMessageBox*> boxes = shownBoxes();
    ASSERT_EQ(boxes.size(), 1);
    const QString text = boxes[0]->text();
    EXPECT_TRUE(text.contains(QStringLiteral("«999»")) || text.contains(QStringLiteral("«998»")));
    EXPECT_FALSE(text.contains(QStringLiteral("«0»")));
    EXPECT_EQ(text.count(QStringLiteral("Не удалось открыть")), GatheredMessages::kShown);
    EXPECT_TRUE(text.contains(QStringLiteral("и ещё прежних сообщений"))) << text.toStdString();

    // Once closed, the next message starts a box of its own.
    boxes[0]->button(QMessageBox::Ok)->click();
    QTest::qWait(50);
    EXPECT_TRUE(shownBoxes().isEmpty());
    messages.tell(&deck, MessageIcon::Warning, QStringLiteral("Тарвина-412"),
                  QStringLiteral("Не удалось открыть: «новое»"));
    boxes = shownBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("Не удалось открыть: «новое»"));
    boxes[0]->button(QMessageBox::Ok)->click();
}

}  // namespace
}  // namespace tarvina
