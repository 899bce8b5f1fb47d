/*
 * Turns system errors into Russian through one table, searched either by errno value or by the
 * system's own text for it. Both ways end in the same general text when nothing matches.
 */
#include "platform/system_errors.h"

#include <cerrno>
#include <cstring>

namespace tarvina {

namespace {
struct Known {
    int errnum;
    const char* text;
};
const Known kKnown[] = {
    {EPERM, "операция не разрешена"},
    {ENOENT, "нет такого файла или папки"},
    {EIO, "ошибка ввода-вывода"},
    {EACCES, "нет прав доступа"},
    {EBUSY, "устройство или файл заняты"},
    {EEXIST, "файл уже существует"},
    {ENOTDIR, "это не папка"},
    {EISDIR, "это папка"},
    {EINVAL, "недопустимый аргумент"},
    {ENFILE, "в системе открыто слишком много файлов"},
    {EMFILE, "открыто слишком много файлов"},
    {ETXTBSY, "файл занят"},
    {EFBIG, "файл слишком велик"},
    {ENOSPC, "на устройстве не осталось места"},
    {EROFS, "файловая система только для чтения"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {ELOOP, "слишком много уровней символических ссылок"},
    {EDQUOT, "превышена дисковая квота"},
    {ENOTEMPTY, "папка не пуста"},
    {ENXIO, "нет такого устройства или адреса"},
    {ENODEV, "нет такого устройства"},
    {ESTALE, "устаревший дескриптор файла"},
};
const char kGeneral[] = "системная ошибка";
}  // namespace

QString russianSystemError(int errnum) {
    for (const Known& k : kKnown) {
        if (k.errnum == errnum) return QString::fromUtf8(k.text);
    }
    return QString::fromUtf8(kGeneral);
}

QString russianSystemError(const QString& systemText) {
    // A text of our own is Russian already.
    for (const QChar c : systemText) {
        // One letter of the Cyrillic block is enough, so a mixed text, such as an English one that
        // quotes a Russian file name, is also returned whole.
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return systemText;
    }
    for (const Known& k : kKnown) {
        // Each known number is turned into the C library's text and compared, so no English
        // wording is stored here. The text is copied into a QString at once because strerror() may
        // reuse its buffer.
        if (systemText.compare(QString::fromLocal8Bit(std::strerror(k.errnum)),
                               Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(k.text);
    }
    return QString::fromUtf8(kGeneral);
}

}  // namespace tarvina
