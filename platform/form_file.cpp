/*
 * Reads sectioned text into one PropertyBag per control, loading pictures as it meets them. A
 * picture that fails to load is noted by path and parsing goes on.
 */
#include "platform/form_file.h"

#include <QFile>

namespace tarvina {

// An unknown control gets a shared empty bag and no new section. Otherwise the reference points
// into controls and lives no longer than this form.
const PropertyBag& FormFile::bag(const QString& control) const {
    static const PropertyBag empty;
    auto it = controls.find(control);
    return it == controls.end() ? empty : it->second;
}

FormFile parseFormFile(const QString& text, double devicePixelRatio) {
    FormFile form;
    PropertyBag* current = nullptr;
    for (QString line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            // A repeated section header returns to the same bag. Map insertions leave the pointer
            // valid.
            current = &form.controls[line.mid(1, line.size() - 2).trimmed()];
            continue;
        }
        const auto eq = line.indexOf('=');
        // Drops settings before the first section, lines without "=" (-1) and empty names (0).
        if (!current || eq <= 0) continue;
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (value.startsWith("picture:")) {
            const QString path = value.mid(8);
            Picture picture = loadPicture(path, devicePixelRatio);
            if (picture) {
                current->WritePicture(name, picture);
            } else {
                form.unreadPictures.append(path);
            }
            continue;
        }
        bool ok = false;
        // Base 0 follows the prefix: "0x10" is 16 and "010" is 8. Text such as "12px" stays a
        // string.
        const qlonglong number = value.toLongLong(&ok, 0);
        current->WriteProperty(name, ok ? QVariant(number) : QVariant(value));
    }
    return form;
}

FormFile readFormFile(const QString& path, double devicePixelRatio) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return parseFormFile(QString::fromUtf8(file.readAll()), devicePixelRatio);
}

}  // namespace tarvina
