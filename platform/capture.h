#pragma once
// Mouse capture: one widget at a time may receive every mouse event of the program, wherever the
// pointer is, until it gives the capture up. Backed by Qt's mouse grab; this layer remembers which
// widget asked for it so a key can ask "do I hold it?" the way the desktop's own call answers.

class QWidget;

namespace tarvina {

// The widget that holds the capture now, or nullptr. A holder that was hidden, destroyed or lost
// its grab to someone else no longer counts, nor one whose window a modal box has blocked or that
// was holding it when a popup opened: those lose the capture as they would on the desktop.
QWidget* GetCapture();

// Gives the capture to `widget` (taking it from any other holder); returns the previous holder.
// A widget that is not visible cannot take it: the call then changes nothing.
QWidget* SetCapture(QWidget* widget);

// Ends the capture, whoever holds it.
void ReleaseCapture();

}  // namespace tarvina
