/*
 * Compares the widget found at the cursor's position with the given one; null never matches.
 */
#include "platform/cursor.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace tarvina {

bool cursorOverWidget(const QWidget* widget) {
    if (widget == nullptr) return false;
    return QApplication::widgetAt(QCursor::pos()) == widget;
}

}  // namespace tarvina
