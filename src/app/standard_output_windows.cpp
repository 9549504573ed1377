/*
 * Writes the bytes straight to the process's standard output handle, and does nothing when no
 * usable handle was given.
 */
#include <windows.h>

#include "app/standard_output.h"

namespace quorlin {

void WriteToStandardOutput(std::string_view line) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace quorlin
