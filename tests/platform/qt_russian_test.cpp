// Qt's own texts in the message boxes and the file dialog come out Russian.
#include "platform/qt_russian.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace tarvina {
namespace {

TEST(QtRussian, MessageBoxButtonsAndFileDialogTextsAreRussian) {
    // Made before the widgets and kept to the end of the test, since they look their texts up
    // while it exists.
    const QtRussian russian;
    ASSERT_TRUE(russian.catalogueLoaded());

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // The expected letters are Cyrillic, so the untranslated Latin "OK", which looks the same,
    // would not match.
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QString::fromUtf8("ОК"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8("Отмена"));

    // The temporary directory serves as a folder sure to exist.
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())),
              QString::fromUtf8("Папка"));

    QFileDialog dialog;
    // A native dialog would not have Qt's own labels to search.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), QString::fromUtf8("Перейти к:"));
}

}  // namespace
}  // namespace tarvina
