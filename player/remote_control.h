#pragma once
// Requests from outside the deck's own mouse handling (the command line, a second launch, the
// desktop's media controls, the keyboard, drops) mapped onto the handlers the mouse reaches, so
// that keys move, reels turn and readouts follow exactly as for a click.

#include <QStringList>

namespace tarvina {

class frmdshow;

class RemoteControl {
  public:
    explicit RemoteControl(frmdshow& deck) : deck_(deck) {}

    // Appends the files to both lists at the end, as the open-files dialog appends its choice.
    void appendFiles(const QStringList& paths);
    // Appends them and plays the first of them as a double-click on its entry does.
    void openFiles(const QStringList& paths);

  private:
    frmdshow& deck_;
};

}  // namespace tarvina
