/*
 * Writes the bytes to stdout and flushes so they appear immediately.
 */
#include <cstdio>

#include "app/standard_output.h"

namespace quorlin {

void WriteToStandardOutput(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace quorlin
