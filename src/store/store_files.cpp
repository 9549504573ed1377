/*
 * Tells whether a path names the same file as the store or any of its copies. It resolves links
 * and compares the device and file identity that LookAtFile reports, never the names.
 */
#include "store/store_files.h"

#include <vector>

#include "store/conflict_copies.h"
#include "store/daily_backup.h"
#include "store/file/atomic_file.h"
#include "store/file/file_access.h"
#include "store/store_copy.h"

namespace quorlin {
namespace {

bool SameFile(const FileLook& a, const std::filesystem::path& path) {
  // Each candidate is resolved to its final target too and must be Ready, so a missing or
  // unreadable one never matches.
  const FileLook b = LookAtFile(FinalTarget(path));
  return b.state == StoreState::Ready && a.identity.device == b.identity.device &&
         a.identity.file == b.identity.file;
}

}  // namespace

bool IsOneOfStoreFiles(const std::filesystem::path& storePath, const std::filesystem::path& path) {
  const std::filesystem::path target = FinalTarget(path);
  // An empty final target means the path could not be resolved, so it is none of the store's
  // files.
  if (target.empty()) return false;
  const FileLook look = LookAtFile(target);
  if (look.state != StoreState::Ready) return false;
  std::vector<std::filesystem::path> files{storePath};
  for (const BackupCopy& copy : ListBackupCopies(storePath)) files.push_back(copy.path);
  for (const BackupCopy& copy : ListKeptCopies(storePath)) files.push_back(copy.path);
  for (std::filesystem::path& copy : FindConflictCopies(storePath)) files.push_back(std::move(copy));
  for (const std::filesystem::path& file : files) {
    if (SameFile(look, file)) return true;
  }
  return false;
}

}  // namespace quorlin
