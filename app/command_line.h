// The program's options, read with the toolkit's command-line parser from one table (one row
// an option, in command_line.cpp): its names, its value, its help, and what it sets. Read
// before the application object exists, so that help, version and a refusal need no display.
#pragma once

#include <QString>
#include <QStringList>

#include "app/application.h"

namespace kv::app {

inline constexpr int kExitBadOption = 2;  // an option or value the program does not take

struct CommandLine {
    enum class Ask { Start, Help, Version, Refused };
    Ask ask = Ask::Start;
    // Start: what the options set (the folders and hooks are the caller's).
    StartOptions options;
    // --demo: the virtual mouse whose state is in the user's files, known once they are.
    bool demo = false;
    // Help, Version: the text for standard output; Refused: why, one line, for standard error.
    QString text;
    // Refused for options the parser does not know: they may be the toolkit's own (-platform,
    // -style...), which it takes out of the arguments, with their values, when the application
    // object is made. Read again then.
    bool maybe_toolkit_words = false;
};

// `arguments` as main() has them, the program first.
CommandLine read_command_line(const QStringList& arguments);

}  // namespace kv::app
