#pragma once

#include <QString>

namespace quorlin {

// Shows the answer to --help or --version where the person who asked can read it: on the standard output
// when there is one; on Windows, where a windowed program started from a console or a shortcut has none,
// in the console it was started from, else in a message box.
void ShowCommandLineAnswer(const QString& text);

}  // namespace quorlin
