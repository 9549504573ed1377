#pragma once

#include <ostream>

namespace quorlin::testing {

// The steps of an atomic file replacement at which a test can make it fail.
enum class FileStep { Open, Write, Flush, Rename };

// While alive, every write of a replacement's temporary file fails at `step` as if the system had refused
// it. The system calls are stood in for by this test library, so the shipping code has no hook of its own,
// and the failure shows even when running as root, where permission bits refuse nothing.
class ScopedFileFault {
 public:
  explicit ScopedFileFault(FileStep step);
  ~ScopedFileFault();
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};

// Names the step in test names and failure messages.
inline void PrintTo(FileStep step, std::ostream* out) {
  switch (step) {
    case FileStep::Open:
      *out << "Open";
      return;
    case FileStep::Write:
      *out << "Write";
      return;
    case FileStep::Flush:
      *out << "Flush";
      return;
    case FileStep::Rename:
      *out << "Rename";
      return;
  }
}

}  // namespace quorlin::testing
