#include "store/store_edit.h"

#include "store/atomic_file.h"
#include "store/store_lock.h"

namespace quorlin {

EditResult EditStoreFile(const std::filesystem::path& path,
                         const std::function<std::optional<Splice>(const LoadedProfile&)>& edit) {
  StoreLock lock(path);
  if (!lock.Held()) return EditResult::Failed;
  if (lock.Exclusive()) RemoveLeftoverTemporaries(path);
  const LoadedProfile current = LoadFromDisk(path);
  // A store that could not be read whole is never replaced: that would lose what could not be read.
  if (current.state != StoreState::Ready && current.state != StoreState::Missing) return EditResult::Failed;
  const std::optional<Splice> change = edit(current);
  if (!change) return EditResult::Unchanged;
  const std::string_view bytes = current.document->Bytes();
  // Nor is a store written that could not be read back.
  if (bytes.size() - change->erase + change->insert.size() > kMaxStoreBytes) return EditResult::Failed;
  const bool replaced = ReplaceFileAtomically(
      path, {bytes.substr(0, change->at), change->insert, bytes.substr(change->at + change->erase)},
      lock.FolderFd());
  // The kept parse describes the content before this edit.
  ForgetProfile(path);
  return replaced ? EditResult::Written : EditResult::Failed;
}

}  // namespace quorlin
