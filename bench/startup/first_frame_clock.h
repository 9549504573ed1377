#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace quorlin {

// Starts a program as a process of its own, asked to say when its window first stands painted, and times
// it from the start to that line; then ends the process. The program's standard error is dropped.
class FirstFrameClock {
 public:
  explicit FirstFrameClock(std::filesystem::path program, std::string argument = {})
      : program_(std::move(program)), argument_(std::move(argument)) {}

  // The time to the first frame with QUORLIN_STORE set to `store`; nothing when the process ended or
  // closed its output before saying so, or did not say so within 20 seconds (a window mapped while the
  // window manager was still starting may never be shown).
  std::optional<std::chrono::duration<double>> Time(const std::filesystem::path& store) const;

 private:
  std::filesystem::path program_;
  std::string argument_;  // passed when not empty
};

}  // namespace quorlin
