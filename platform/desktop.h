#pragma once
// What the desktop offers a program besides its window: the open-file dialog, starting another
// program, the screen's size, the program's folder and the locale's number text. Each service is an
// interface so tests can script it.

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tarvina {

struct OpenFileRequest {
    QWidget* owner = nullptr;
    QString title;
    QString filterName;  // e.g. "Media Files "
    QString patterns;    // e.g. "*.mpg;*.avi"
    QString initialDir;
    QStringList otherFilters;  // offered after the first, each "Name (*.a *.b)"
};

// The selection as one folder and the chosen names in the user's order.
struct OpenFileSelection {
    QString folder;
    QStringList names;
};

struct SaveFileRequest {
    QWidget* owner = nullptr;
    QString title;
    QString filter;       // "Name (*.ext)"
    QString suffix;       // added to a name typed without one, e.g. "m3u8"
    QString initialPath;  // folder or proposed file
};

class FileDialogService {
  public:
    virtual ~FileDialogService() = default;
    // Modal; nothing on cancel or failure. The next dialog opens in the folder chosen last.
    virtual std::optional<OpenFileSelection> openFiles(const OpenFileRequest& request) = 0;
    // Modal; the chosen file's full path (the user has agreed to replace an existing one), or
    // nothing on cancel.
    virtual std::optional<QString> saveFile(const SaveFileRequest& request) = 0;
};

class ProgramLauncher {
  public:
    virtual ~ProgramLauncher() = default;
    // Starts a program by bare name (looked up on PATH), without a shell and without arguments;
    // does not wait for it. False when it could not be started.
    virtual bool start(const QString& program) = 0;
};

class ScreenMetrics {
  public:
    virtual ~ScreenMetrics() = default;
    virtual int widthTwips() const = 0;
    virtual int heightTwips() const = 0;
    virtual int twipsPerPixelX() const { return 15; }
    virtual int twipsPerPixelY() const { return 15; }
    // What a maximized window gets, in pixels: the screen less the desktop's panels and docks
    // where the desktop tells; otherwise the whole screen.
    virtual QRect availablePixels() const {
        return QRect(0, 0, widthTwips() / twipsPerPixelX(), heightTwips() / twipsPerPixelY());
    }
};

// True where the compositor, not the program, places the windows (Wayland): a window hidden and
// shown again is placed anew, and a program's own move of its window does nothing.
bool compositorPlacesWindows();

FileDialogService& desktopFileDialog();
ProgramLauncher& desktopLauncher();
ScreenMetrics& desktopScreen();

// Folder of the program file, without a trailing separator.
QString programFolder();

// Numbers as text in the user's locale: the shortest text of the value (which callers have
// rounded to two decimals), with the locale's decimal separator and no grouping.
QString localeNumberText(double value);
// Reads such a text back; nothing when it is no number (an empty text, for one).
std::optional<double> localeNumber(const QString& text);

}  // namespace tarvina
