#pragma once
// Where the mouse cursor is, as the desktop sees it.

class QWidget;

namespace tarvina {

// True when the widget directly under the cursor is exactly this one; a child of it under the
// cursor, or a part outside the widget's outline, does not count.
bool cursorOverWidget(const QWidget* widget);

}  // namespace tarvina
