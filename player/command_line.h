#pragma once
// What the program was started with: a request for help or the version, a mistake in the options,
// or the media files to open (local paths or file:// URIs, made absolute here so that they still
// mean the same files when handed to a deck that runs in another folder).

#include <QString>
#include <QStringList>

namespace tarvina {

struct CommandLine {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    QString text;            // printed before exiting: help or version on stdout, usage on stderr
    QStringList files;       // absolute paths of readable files and http(s) addresses, in order
    QStringList unreadable;  // the arguments that are no readable file, as given
    int exitCode() const { return action == Action::Usage ? 2 : 0; }
};

// arguments[0] is the program itself; relative paths are taken from the current folder.
CommandLine parseCommandLine(const QStringList& arguments);

// One message that names the arguments left out, or empty when there are none.
QString unreadableMessage(const QStringList& unreadable);

}  // namespace tarvina
