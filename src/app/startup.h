#pragma once

#include <optional>

namespace quorlin {

// The application's name, version and desktop entry as Qt reports them; the name also names the
// per-user data folder. Called before the application object is made.
void SetApplicationIdentity();

// Answers --help and --version on the terminal, without a window and so without a display. Returns the
// exit code when it answered; nothing when the window is to open. Every other argument is left to Qt.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

}  // namespace quorlin
