#pragma once
// The end of the program when the X display goes away. Xlib's and Qt's own reactions each call
// exit(), from whichever thread noticed: the window's, Qt's event reader or the video sink's
// streaming thread. Two of them at once run the exit handlers twice over a process whose other
// threads still draw, and the deck ended by SIGSEGV or SIGABRT instead of its status. Here the
// first thread to notice ends the process at once with status 1; there is nothing to save.

namespace tarvina {

// Called once the application object exists (Qt sets its own Xlib handler as it connects).
// Does nothing where the platform is not X11.
void endOnDisplayLoss();

}  // namespace tarvina
