/*
 * Writes the text to standard output as UTF-8 and flushes it at once.
 */
#include <cstdio>

#include "app/command_line_answer.h"

namespace quorlin {

void ShowCommandLineAnswer(const QString& text) {
  std::fputs(qUtf8Printable(text), stdout);
  std::fflush(stdout);
}

}  // namespace quorlin
