#pragma once

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace quorlin {

// The process's resident memory as Linux counts it, for benchmarks that weigh what a step holds at its
// peak: everything it touched, whichever allocator it came from.
class PeakMemory {
 public:
  // Starts a measurement: the peak is set back to what is resident now.
  void Start() {
    // Freed memory the allocator keeps would hide what a step takes anew.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    start_ = StatusKilobytes("VmRSS:");
  }
  // How far the resident memory rose above the start, at its highest, in bytes.
  size_t Rise() const {
    const size_t peak = StatusKilobytes("VmHWM:");
    return peak > start_ ? (peak - start_) * 1024 : 0;
  }

 private:
  static size_t StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.starts_with(field)) return std::stoul(line.substr(field.size()));
    }
    return 0;
  }

  size_t start_ = 0;
};

}  // namespace quorlin
