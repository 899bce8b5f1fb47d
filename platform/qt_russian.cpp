/*
 * Installs two translators for the object's lifetime: Qt's catalogue, if it loads, and a small
 * table searched by Gaps. Qt asks the latest installed translator first and moves on when it
 * returns a null string, so the table overrides the catalogue only where it has an entry.
 */
#include "platform/qt_russian.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace tarvina {

namespace {

struct Text {
    const char* context;
    const char* source;
    const char* russian;
};

constexpr Text kGaps[] = {
    {"QPlatformTheme", "OK", "ОК"},
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"QAbstractFileIconProvider", "Drive", "Диск"},
    {"QAbstractFileIconProvider", "Unknown", "Неизвестно"},
};

}  // namespace

QString QtRussian::Gaps::translate(const char* context, const char* sourceText, const char*,
                                   int) const {
    for (const Text& t : kGaps) {
        // The context must match too: "OK" from another context is left to the catalogue.
        if (qstrcmp(context, t.context) == 0 && qstrcmp(sourceText, t.source) == 0) {
            return QString::fromUtf8(t.russian);
        }
    }
    return {};  // the catalogue's, or Qt's English
}

QtRussian::QtRussian() {
    catalogueLoaded_ = catalogue_.load(QStringLiteral("qtbase_ru"),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (catalogueLoaded_) QCoreApplication::installTranslator(&catalogue_);
    // Installed last, so asked first; it answers only for its own few texts.
    QCoreApplication::installTranslator(&gaps_);
}

QtRussian::~QtRussian() {
    // Both are taken off here, before the members that the application points to are destroyed.
    QCoreApplication::removeTranslator(&gaps_);
    if (catalogueLoaded_) QCoreApplication::removeTranslator(&catalogue_);
}

}  // namespace tarvina
