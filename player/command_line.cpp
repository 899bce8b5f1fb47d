/*
 * Sorts the program's arguments into an action, a text to print and two lists of files. A parse
 * error is settled first, then help, then version, and only after these are the file arguments
 * looked at. Local files become absolute paths, network addresses stay as given, and the rest is
 * collected for unreadableMessage() to name.
 */
#include "player/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include "platform/addresses.h"
#include "platform/file_names.h"

namespace tarvina {

namespace {
const QString kUsage = QStringLiteral("Использование: tarvina [ПАРАМЕТРЫ] [ФАЙЛ|URI]...\n");

QString helpText() {
    return kUsage + QStringLiteral(
                        "Тарвина-412 — проигрыватель звука и видео в виде кассетной деки.\n"
                        "Файлы (пути, адреса file://, http:// и https://) добавляются в конец "
                        "плейлиста, и первый "
                        "из них начинает играть.\nЕсли дека уже запущена, файлы передаются ей.\n\n"
                        "Параметры:\n"
                        "  -h, --help     показать эту справку и выйти\n"
                        "  -v, --version  показать версию и выйти\n");
}

// Qt's parser says what is wrong in English; the deck's usage is Russian.
QString russianParserError(const QString& qtText) {
    // These patterns follow the wording of Qt's own messages and capture the option's name. A
    // message in other words falls through to the general text at the end.
    static const QRegularExpression unexpected(
        QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    if (const auto m = unexpected.match(qtText); m.hasMatch())
        return QStringLiteral("параметр «%1» не принимает значения").arg(m.captured(1));
    if (const auto m = missing.match(qtText); m.hasMatch())
        return QStringLiteral("параметру «%1» нужно значение").arg(m.captured(1));
    return QStringLiteral("ошибка в параметрах");
}

// The local file an argument names, or empty for an address of another kind.
QString localPath(const QString& argument) {
    if (argument.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        return fileNameFromUrl(QUrl(argument));
    }
    // An address of another scheme gives an empty path, which the caller counts as unreadable.
    if (argument.contains(QStringLiteral("://"))) return {};
    // A relative name is joined to the current folder; an absolute one comes back as it is.
    return QDir::current().absoluteFilePath(argument);
}
}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // The descriptions stay empty because the help printed is helpText(), not one the parser
    // builds.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);

    CommandLine result;
    // parse() only reports failure, whereas process() would print its own message and exit. An
    // unknown option next to --help therefore ends in Usage, not in Help.
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Usage;
        const QStringList unknown = parser.unknownOptionNames();
        // The parser gives unknown names without dashes, so they are put back by length: "x"
        // becomes "-x" and "foo" becomes "--foo".
        const QString what =
            unknown.isEmpty()
                ? russianParserError(parser.errorText())
                : QStringLiteral("неизвестный параметр «%1»")
                      .arg((unknown.first().size() == 1 ? "-" : "--") + unknown.first());
        result.text = QStringLiteral("tarvina: %1\n").arg(what) + kUsage +
                      QStringLiteral("Подробнее: tarvina --help\n");
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.text = helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        // TARVINA_VERSION has to be a string literal, since it is joined to its neighbours at
        // compile time.
        result.text = QStringLiteral("tarvina " TARVINA_VERSION "\n");
        return result;
    }
    for (const QString& argument : parser.positionalArguments()) {
        // Tested before localPath(), which would return nothing for an http address and so have it
        // listed as unreadable.
        if (isNetworkAddress(argument)) {  // a station or a file on a server, as given
            result.files.append(argument);
            continue;
        }
        const QString path = localPath(argument);
        // Looked at without waiting on it: a pipe or a device is no file to play.
        if (!path.isEmpty() && readableRegularFile(path)) {
            // Cleaning removes "." and ".." steps: "/a/b/../c.mp3" is stored as "/a/c.mp3".
            result.files.append(QDir::cleanPath(path));
        } else {
            result.unreadable.append(displayableName(argument));
        }
    }
    return result;
}

QString unreadableMessage(const QStringList& unreadable) {
    if (unreadable.isEmpty()) return {};
    QStringList shown;
    for (const QString& a : unreadable) shown.append(QStringLiteral("«%1»").arg(a));
    const QString why = unreadable.size() == 1
                            ? QStringLiteral("это не файл или его нельзя прочитать")
                            : QStringLiteral("это не файлы или их нельзя прочитать");
    // Both values go into one arg() call, which fills the places in a single pass. With two calls
    // in a row, a "%2" inside a file name would be taken for a place to fill.
    return QStringLiteral("Не удалось открыть: %1 — %2.")
        .arg(shown.join(QStringLiteral(", ")), why);
}

}  // namespace tarvina
