#pragma once

#include <string_view>

namespace quorlin {

// Writes `line` to the standard output the process was given, at once. A windowed program on Windows is
// given its output as a handle only: the C library's stdout of such a program writes nowhere.
void WriteToStandardOutput(std::string_view line);

}  // namespace quorlin
