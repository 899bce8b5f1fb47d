#include "platform/cursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>
#include <QWidget>

namespace tarvina {
namespace {

TEST(Cursor, OverOnlyTheExactWidgetUnderIt) {
    QWidget window;
    window.resize(100, 60);
    auto* child = new QWidget(&window);
    child->setGeometry(50, 10, 30, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QCursor::setPos(window.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(cursorOverWidget(&window));
    EXPECT_FALSE(cursorOverWidget(child));

    // Over the child the window does not count as under the cursor.
    QCursor::setPos(child->mapToGlobal(QPoint(5, 5)));
    EXPECT_TRUE(cursorOverWidget(child));
    EXPECT_FALSE(cursorOverWidget(&window));

    // Outside the child's outline the cursor is over its parent again.
    child->setMask(QRegion(0, 0, 4, 4));
    EXPECT_FALSE(cursorOverWidget(child));
    EXPECT_TRUE(cursorOverWidget(&window));

    QCursor::setPos(window.mapToGlobal(QPoint(300, 300)));
    EXPECT_FALSE(cursorOverWidget(&window));
    EXPECT_FALSE(cursorOverWidget(nullptr));
}

}  // namespace
}  // namespace tarvina
