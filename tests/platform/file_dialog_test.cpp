// The desktop's open dialog, driven as a user would: it is kept from one opening to the next,
// so each opening must look like a new dialog's (the folder asked for, no names left over).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/desktop.h"

namespace tarvina {
namespace {

struct Seen {
    QString title;
    QString folder;
    QString names;  // the name field as the user finds it
    QStringList filters;
    QString filter;  // the one chosen as it opens
};

// Opens the dialog and, once it shows, records what it shows and lets `act` close it.
std::optional<OpenFileSelection> openAndAct(QWidget* owner, const QString& dir, Seen& seen,
                                            const std::function<void(QFileDialog&)>& act) {
    OpenFileRequest request;
    request.owner = owner;
    request.title = QStringLiteral("Ищем мультимедийные файлы");
    request.filterName = QStringLiteral("Media Files ");
    request.patterns = QStringLiteral("*.mp3;*.wav");
    request.otherFilters = {QStringLiteral("Все файлы (*)")};
    request.initialDir = dir;
    // Ticks until the modal dialog is up; a guard closes it if the test never finds it.
    QTimer poll;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog && ++ticks < 200) return;
        poll.stop();
        if (!dialog) {
            ADD_FAILURE() << "the dialog did not show";
            return;
        }
        seen.title = dialog->windowTitle();
        seen.folder = dialog->directory().absolutePath();
        seen.filters = dialog->nameFilters();
        seen.filter = dialog->selectedNameFilter();
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            seen.names = edit->text();
        }
        act(*dialog);
    });
    poll.start(10);
    return desktopFileDialog().openFiles(request);
}

TEST(DesktopFileDialog, EachOpeningStartsInTheFolderAskedWithNoNamesLeft) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    for (const char* name : {"a.mp3", "b.wav"}) {
        QFile f(first.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    const QString before = QDir::currentPath();

    Seen seen;
    auto chosen = openAndAct(&owner, first.path(), seen, [&](QFileDialog& dialog) {
        dialog.selectFile(QStringLiteral("\"a.mp3\" \"b.wav\""));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        buttons->button(QDialogButtonBox::Open)->click();
    });
    EXPECT_EQ(seen.title, QStringLiteral("Ищем мультимедийные файлы"));
    EXPECT_EQ(seen.filters, QStringList({"Media Files (*.mp3 *.wav)", "Все файлы (*)"}));
    EXPECT_EQ(seen.filter, "Media Files (*.mp3 *.wav)");
    EXPECT_EQ(seen.folder, QDir(first.path()).absolutePath());
    EXPECT_TRUE(seen.names.isEmpty()) << seen.names.toStdString();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->folder, QDir(first.path()).absolutePath());
    EXPECT_EQ(chosen->names, QStringList({"a.mp3", "b.wav"}));

    // The second opening: elsewhere, and the names chosen before are gone.
    Seen again;
    chosen = openAndAct(&owner, second.path(), again, [](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(again.folder, QDir(second.path()).absolutePath());
    EXPECT_TRUE(again.names.isEmpty()) << again.names.toStdString();
    EXPECT_FALSE(chosen.has_value());
    QDir::setCurrent(before);
}

TEST(DesktopFileDialog, OwnerGoneLeavesADialogForTheNextOwner) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Seen seen;
    {
        QWidget gone;
        gone.show();
        openAndAct(&gone, dir.path(), seen, [](QFileDialog& dialog) { dialog.reject(); });
    }
    QWidget owner;
    owner.show();
    QWidget* parent = nullptr;
    openAndAct(&owner, dir.path(), seen, [&](QFileDialog& dialog) {
        parent = dialog.parentWidget();
        dialog.reject();
    });
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(seen.folder, QDir(dir.path()).absolutePath());
}

}  // namespace
}  // namespace tarvina
