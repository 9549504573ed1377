/*
 * Builds and recognizes the hidden names of a file's temporary replacements: a prefix made from
 * the file's name, then the process id and a per-process counter, then ".tmp".
 */
#include "store/temporary_name.h"

#include <atomic>
#include <string>

namespace quorlin {
namespace {

// Shared by every thread; fetch_add hands each call its own number.
std::atomic<unsigned> temporaryCounter{0};

const std::filesystem::path::string_type& TemporarySuffix() {
  static const std::filesystem::path::string_type suffix = std::filesystem::path(".tmp").native();
  return suffix;
}

}  // namespace

std::filesystem::path::string_type TemporaryPrefixFor(const std::filesystem::path& path) {
  std::filesystem::path prefix = ".";
  prefix += path.filename();
  prefix += ".";
  return prefix.native();
}

bool IsTemporaryNameOf(const std::filesystem::path& name, const std::filesystem::path& path) {
  return name.native().starts_with(TemporaryPrefixFor(path)) && name.native().ends_with(TemporarySuffix());
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path name = TemporaryPrefixFor(path);
  // For "a.ini" in process 42, the first call gives ".a.ini.42.0.tmp".
  name += std::to_string(CurrentProcessId()) + "." + std::to_string(temporaryCounter.fetch_add(1));
  name += TemporarySuffix();
  return path.parent_path() / name;
}

}  // namespace quorlin
