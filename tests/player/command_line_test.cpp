/*
 * Checks how command-line arguments become an action, an exit status, a text and two lists: what
 * to open and what was refused. The parser looks at the file system, so the tests make real files,
 * a folder, an unreadable file and a pipe in temporary folders. The last test follows a file name
 * that is not valid UTF-8 through the parser byte for byte.
 */
#include "player/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>

#include "platform/file_names.h"

namespace tarvina::testing {
namespace {

using Action = CommandLine::Action;

// Puts a program name in front, as in argv, so that the cases list just the arguments.
CommandLine parse(const QStringList& args) {
    return parseCommandLine(QStringList{QStringLiteral("tarvina")} + args);
}

TEST(CommandLineTest, OptionsEndTheProgramWithTheirStatus) {
    // The expected text is looked for as a part of the output, so a case gives just a telling
    // piece of it.
    struct Case {
        QStringList args;
        Action action;
        int exitCode;
        const char* text;
    } cases[] = {
        {{"--help"}, Action::Help, 0, "Использование: tarvina"},
        {{"-h"}, Action::Help, 0, "--version"},
        {{"--version"}, Action::Version, 0, "tarvina " TARVINA_VERSION "\n"},
        {{"-v"}, Action::Version, 0, "tarvina "},
        {{"--frobnicate"}, Action::Usage, 2, "неизвестный параметр «--frobnicate»"},
        {{"-x", "song.mp3"}, Action::Usage, 2, "Использование: tarvina"},
        {{"--help=3"}, Action::Usage, 2, "tarvina: параметр «--help» не принимает значения\n"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = parse(c.args);
        EXPECT_EQ(cl.action, c.action) << c.args.join(' ').toStdString();
        EXPECT_EQ(cl.exitCode(), c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(cl.text.contains(QString::fromUtf8(c.text))) << cl.text.toStdString();
        // Holds for "-x song.mp3" too: a bad option ends the parse with no files, although a name
        // follows it.
        EXPECT_TRUE(cl.files.isEmpty());
    }
}

TEST(CommandLineTest, FilesBecomeAbsolutePathsInOrderAndTheRestIsNamed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    for (const char* name : {"a b.mp3", "c.wav", "d.avi"}) {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile locked(folder + "/locked.mp3");
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    // Without the read permission an ordinary user cannot open the file for reading; root still
    // can, which the expected lists below allow for.
    locked.setPermissions(QFileDevice::WriteOwner);
    ASSERT_TRUE(QDir(folder).mkpath("sub"));

    const QString before = QDir::currentPath();
    // Relative arguments resolve against the current folder: from sub, "../c.wav" becomes folder +
    // "/c.wav".
    QDir::setCurrent(folder + "/sub");
    // What follows "--" is a name even with a leading dash, so "-not-an-option.mp3" ends among the
    // unreadable as a file that does not exist, not as a usage error.
    const CommandLine cl = parse({"../c.wav", QUrl::fromLocalFile(folder + "/a b.mp3").toString(),
                                  "missing.mp3", folder + "/sub", "http://example.org/x.mp3",
                                  "ftp://example.org/y.mp3", "HTTPS://example.org:8000/live", "--",
                                  "-not-an-option.mp3", folder + "/d.avi", folder + "/locked.mp3"});
    // The current folder belongs to the whole process, so it is put back before the checks.
    QDir::setCurrent(before);

    EXPECT_EQ(cl.action, Action::Run);
    EXPECT_EQ(cl.exitCode(), 0);
    const bool root = QFileInfo(folder + "/locked.mp3").isReadable();  // root reads everything
    // An http or https address is kept as given, in its place; other schemes are refused.
    QStringList files = {folder + "/c.wav", folder + "/a b.mp3", "http://example.org/x.mp3",
                         "HTTPS://example.org:8000/live", folder + "/d.avi"};
    // Refused arguments keep the form they were given in: "missing.mp3" gets no folder in front.
    QStringList unreadable = {"missing.mp3", folder + "/sub", "ftp://example.org/y.mp3",
                              "-not-an-option.mp3"};
    (root ? files : unreadable).append(folder + "/locked.mp3");
    EXPECT_EQ(cl.files, files);
    EXPECT_EQ(cl.unreadable, unreadable);

    // The message quotes each refused name and has a plural and a singular wording; an empty list
    // gives an empty message.
    const QString message = unreadableMessage(cl.unreadable);
    for (const QString& u : unreadable) EXPECT_TRUE(message.contains("«" + u + "»"));
    EXPECT_TRUE(message.contains(QStringLiteral("это не файлы или их нельзя")));
    EXPECT_TRUE(unreadableMessage({"x.mp3"}).contains(QStringLiteral("это не файл или его нельзя")))
        << unreadableMessage({"x.mp3"}).toStdString();
    EXPECT_TRUE(unreadableMessage({}).isEmpty());
}

TEST(CommandLineTest, ANameThatIsNoTextKeepsItsBytesAndAPipeIsNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray latin1 = folder + "/caf\xe9.wav";  // Latin-1 bytes under a UTF-8 locale
    QFile f(fileNameFromBytes(latin1));
    // The name must come through QString and back unchanged, or the checks on the parser below
    // would mean nothing.
    ASSERT_EQ(fileNameBytes(f.fileName()), latin1);
    {
        // Created through the C library with the raw bytes, so that no name conversion takes part.
        FILE* raw = std::fopen(latin1.constData(), "wb");
        ASSERT_NE(raw, nullptr);
        std::fclose(raw);
    }
    // Opening a pipe for reading blocks until a writer comes, and here none does.
    const QByteArray pipe = folder + "/pipe.mp3";
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);

    // The arguments as the program receives them: bytes, turned into names without loss.
    // And as an address, with the byte as %XX.
    const QString address = "file://" + QString::fromLatin1(latin1.toPercentEncoding("/"));
    const CommandLine cl = parse({fileNameFromBytes(latin1), address, fileNameFromBytes(pipe)});
    // The plain name and the address mean the same file, and both stay in the list: duplicates are
    // not merged.
    ASSERT_EQ(cl.files.size(), 2);
    EXPECT_EQ(fileNameBytes(cl.files.first()), latin1);
    EXPECT_EQ(fileNameBytes(cl.files.last()), latin1);
    ASSERT_EQ(cl.unreadable.size(), 1);
    EXPECT_TRUE(cl.unreadable.first().endsWith(QStringLiteral("/pipe.mp3")));
    ::unlink(latin1.constData());  // out of Qt's reach
}

}  // namespace
}  // namespace tarvina::testing
