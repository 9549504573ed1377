/*
 * Replaces and tidies store files. The two overloads of ReplaceFileAtomically pass their bytes on
 * as a span. FinalTarget follows a chain of links to the file it leads to.
 * RemoveLeftoverTemporaries deletes files beside the store whose names IsTemporaryNameOf matches.
 */
#include "store/atomic_file.h"

#include <mutex>
#include <system_error>
#include <unordered_map>

#include "store/temporary_name.h"

namespace quorlin {

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, int folderFd) {
  return ReplaceFileAtomically(path, {bytes}, folderFd);
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::initializer_list<std::string_view> pieces,
                           int folderFd) {
  return ReplaceFileAtomically(path, std::span(pieces.begin(), pieces.size()), folderFd);
}

std::filesystem::path FinalTarget(const std::filesystem::path& path) {
  constexpr int kMostLinks = 40;  // as many as the system follows in one path
  std::filesystem::path target = path;
  for (int link = 0; link <= kMostLinks; ++link) {
    std::error_code error;
    // A path that is not a link, or whose status cannot be read, is returned as it stands.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) return target;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) return {};
    // A relative link is resolved against the folder that holds the link.
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  // A chain longer than 40 links gives an empty path, as an unreadable link does.
  return {};
}

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
  static std::mutex sweptMutex;
  // store -> the process that looked (forks look again)
  static std::unordered_map<std::filesystem::path::string_type, unsigned long> swept;
  {
    std::lock_guard lock(sweptMutex);
    unsigned long& by = swept[path.native()];
    // The sweep runs once per process for each path; only this check holds the lock.
    if (by == CurrentProcessId()) return;
    by = CurrentProcessId();
  }
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  // A folder that cannot be listed, or an error while listing, ends the sweep; failed removals are
  // ignored.
  for (auto it = std::filesystem::directory_iterator(folder, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (IsTemporaryNameOf(it->path().filename(), path)) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

}  // namespace quorlin
