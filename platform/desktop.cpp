#include "platform/desktop.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

namespace tarvina {

namespace {

class DesktopFileDialog final : public FileDialogService {
  public:
    std::optional<OpenFileSelection> openFiles(const OpenFileRequest& request) override {
        QString patterns = request.patterns;
        patterns.replace(';', ' ');
        QFileDialog& dialog = dialogFor(request.owner);
        dialog.setWindowTitle(request.title);
        const QString first = request.filterName + "(" + patterns + ")";
        dialog.setNameFilters(QStringList{first} + request.otherFilters);
        dialog.selectNameFilter(first);
        dialog.setDirectory(request.initialDir);
        // Each time it opens as a new one would: no names left from the last choice.
        if (auto* names = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            names->clear();
        }
        const int answer = dialog.exec();
        // The name field's completer may still show its list when Return ends the dialog; the
        // kept dialog would leave it mapped over the deck, taking the next click.
        for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
            if (completer->popup()) completer->popup()->hide();
        }
        if (answer != QDialog::Accepted) return std::nullopt;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty()) return std::nullopt;
        OpenFileSelection selection;
        selection.folder = QFileInfo(files.first()).absolutePath();
        if (selection.folder == "/") selection.folder.clear();  // folder + "/" + name stays right
        for (const QString& f : files) selection.names.append(QFileInfo(f).fileName());
        // The next dialog opens where this one ended, as the process's current folder moves.
        QDir::setCurrent(QFileInfo(files.first()).absolutePath());
        return selection;
    }

    std::optional<QString> saveFile(const SaveFileRequest& request) override {
        QFileDialog dialog(request.owner, request.title, request.initialPath, request.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.suffix);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty()) return std::nullopt;
        return files.first();
    }

  private:
    // One dialog, kept while its owner lives: Qt leaves about 16 kB of icons behind for every file
    // dialog that is made and destroyed, which over a long session of opening it adds up.
    QFileDialog& dialogFor(QWidget* owner) {
        if (!dialog_ || dialog_->parentWidget() != owner) {
            delete dialog_.data();
            dialog_ = new QFileDialog(owner);
            dialog_->setFileMode(QFileDialog::ExistingFiles);
            dialog_->setAcceptMode(QFileDialog::AcceptOpen);
            // Qt's own dialog behaves the same on every desktop and under Xvfb.
            dialog_->setOption(QFileDialog::DontUseNativeDialog, true);
        }
        return *dialog_;
    }

    QPointer<QFileDialog> dialog_;
};

class DesktopLauncher final : public ProgramLauncher {
  public:
    bool start(const QString& program) override {
        if (program.isEmpty() || program.contains('/')) return false;  // bare names only
        if (QStandardPaths::findExecutable(program).isEmpty()) return false;
        return QProcess::startDetached(program, {});
    }
};

class DesktopScreen final : public ScreenMetrics {
  public:
    int widthTwips() const override { return size().width() * twipsPerPixelX(); }
    int heightTwips() const override { return size().height() * twipsPerPixelY(); }
    QRect availablePixels() const override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : ScreenMetrics::availablePixels();
    }

  private:
    static QSize size() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize(1024, 768);
    }
};

}  // namespace

FileDialogService& desktopFileDialog() {
    static DesktopFileDialog dialog;
    return dialog;
}

ProgramLauncher& desktopLauncher() {
    static DesktopLauncher launcher;
    return launcher;
}

ScreenMetrics& desktopScreen() {
    static DesktopScreen screen;
    return screen;
}

bool compositorPlacesWindows() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

QString programFolder() { return QCoreApplication::applicationDirPath(); }

QString localeNumberText(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fixed notation so long files never turn into exponent text; callers round to 2 decimals.
    QString text = locale.toString(value, 'f', 2);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith(point)) text.chop(point.size());
    }
    if (text == "-0") text = "0";
    return text;
}

std::optional<double> localeNumber(const QString& text) {
    QLocale locale;
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace tarvina
