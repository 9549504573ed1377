#include "store/store_edit.h"

#include <string_view>
#include <vector>

#include "store/daily_backup.h"
#include "store/file/atomic_file.h"
#include "store/file/file_access.h"
#include "store/file/store_lock.h"

namespace quorlin {
EditOutcome EditStoreFile(const std::filesystem::path& path,
                          const std::function<Splices(const LoadedProfile&)>& edit,
                          const std::function<bool(std::string_view original)>& keepOriginal) {
  // A store that is a link (into a synced folder, say) is written where the link leads, and stays a link.
  const std::filesystem::path target = FinalTarget(path);
  if (target.empty()) return {};
  StoreLock lock(target);
  if (lock.Busy()) return {EditResult::Busy, {}};
  if (!lock.Held()) return {};
  EditOutcome outcome;
  outcome.notes.unguarded = !lock.Exclusive();
  if (lock.Exclusive()) RemoveLeftoverTemporaries(target);
  if (IsReadOnlyFile(target)) return outcome;
  const LoadedProfile current = LoadFromDisk(target);
  // A store that could not be read whole is never replaced: that would lose what could not be read.
  if (current.state != StoreState::Ready && current.state != StoreState::Missing) return outcome;
  const Splices changes = edit(current);
  if (changes.empty()) {
    outcome.result = EditResult::Unchanged;
    return outcome;
  }

  // The new content as pieces: the old bytes between the changes, and what each change puts in.
  const std::string_view bytes = current.document->Bytes();
  std::vector<std::string_view> pieces;
  pieces.reserve(2 * changes.size() + 1);
  size_t kept = 0;
  size_t size = bytes.size();
  for (const Splice& change : changes) {
    pieces.push_back(bytes.substr(kept, change.at - kept));
    pieces.push_back(change.insert);
    kept = change.at + change.erase;
    size = size - change.erase + change.insert.size();
  }
  pieces.push_back(bytes.substr(kept));
  // A store in another encoding than GBK is written back whole in its own; what that encoding cannot
  // carry back is never written.
  std::optional<std::string> encoded;
  std::optional<std::string> original;
  if (current.encoding != StoreEncoding::Gbk) {
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) text.append(piece);
    encoded = EncodeStoreFile(text, current.encoding);
    original = EncodeStoreFile(bytes, current.encoding);
    if (!encoded || !original) return outcome;
    pieces.assign({*encoded});
    size = encoded->size();
  }
  // Nor is a store written that could not be read back.
  if (size > kMaxStoreBytes) return outcome;
  const std::string_view originalBytes = original ? std::string_view(*original) : bytes;
  if (keepOriginal && current.state == StoreState::Ready && !keepOriginal(originalBytes)) return outcome;
  // The day's first write keeps the store as it was, in its own bytes; a copy that fails does not stop
  // the write.
  outcome.notes.backupFailed =
      BackUpBeforeWrite(path, originalBytes, current.state == StoreState::Ready) == BackupOutcome::Failed;

  const Replacement replaced = ReplaceFileAtomically(target, pieces, lock.FolderFd());
  // The kept parse describes the content before this edit.
  ForgetProfile(path);
  ForgetProfile(target);
  outcome.result = ResultOf(replaced);
  return outcome;
}

}  // namespace quorlin
