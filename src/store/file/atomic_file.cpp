/*
 * Replaces files whole and clears the temporary files that interrupted replacements left behind.
 * The two convenience overloads pass their pieces on to the span overload, which each platform's
 * file defines. FinalTarget resolves link chains so that a caller can replace the real file. Both
 * cleanup functions share one per-process memo, FirstLookBy, so each folder or store is scanned at
 * most once per process.
 */
#include "store/file/atomic_file.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "store/file/temporary_name.h"

namespace quorlin {

Replacement ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, int folderFd) {
  return ReplaceFileAtomically(path, {bytes}, folderFd);
}

Replacement ReplaceFileAtomically(const std::filesystem::path& path,
                                  std::initializer_list<std::string_view> pieces, int folderFd) {
  return ReplaceFileAtomically(path, std::span(pieces.begin(), pieces.size()), folderFd);
}

std::filesystem::path FinalTarget(const std::filesystem::path& path) {
  constexpr int kMostLinks = 40;  // as many as the system follows in one path
  std::filesystem::path target = path;
  // Up to 40 links are followed; a chain still going after that, or a link that cannot be read,
  // gives the empty path. A path whose status cannot be read counts as no link and comes back as
  // it is.
  for (int link = 0; link <= kMostLinks; ++link) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) return target;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) return {};
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return {};
}

namespace {

// True the first time this process asks about `key`; forks ask again.
bool FirstLookBy(const std::filesystem::path& key) {
  static std::mutex sweptMutex;
  static std::unordered_map<std::filesystem::path::string_type, unsigned long> swept;
  std::lock_guard lock(sweptMutex);
  // A new key starts at 0, so the first call stores this process's id and returns true; a forked
  // child has another id and so looks again.
  unsigned long& by = swept[key.native()];
  if (by == CurrentProcessId()) return false;
  by = CurrentProcessId();
  return true;
}

}  // namespace

void SweepLeftoverTemporaries(const std::filesystem::path& folder) {
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  // Keyed apart from the store sweeps below, which look at the same folder for another reason.
  if (!FirstLookBy(where / "*")) return;
  constexpr auto kSettled = std::chrono::minutes(1);
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(where, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::optional<unsigned long> writer = TemporaryWriterOf(it->path().filename());
    // Skips names that are no temporary file, and files whose writer is this process or still
    // runs.
    if (!writer || *writer == CurrentProcessId() || ProcessIsRunning(*writer)) continue;
    std::error_code look;
    if (!std::filesystem::is_regular_file(it->symlink_status(look)) || look) continue;
    const auto written = std::filesystem::last_write_time(it->path(), look);
    // A temporary file changed within the last minute may still be being written, so it stays.
    if (look || std::filesystem::file_time_type::clock::now() - written < kSettled) continue;
    std::filesystem::remove(it->path(), look);
  }
}

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
  if (!FirstLookBy(path)) return;
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(folder, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    // No age or writer check here: the store lock the caller holds keeps every live writer of this
    // store away.
    if (IsTemporaryNameOf(it->path().filename(), path)) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

}  // namespace quorlin
