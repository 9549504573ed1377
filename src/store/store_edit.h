#pragma once

#include <filesystem>
#include <functional>

#include "store/file/atomic_file.h"
#include "store/profile/profile_cache.h"
#include "store/profile/profile_document.h"

namespace quorlin {

enum class EditResult {
  Written,    // the change was made and the file replaced
  Unchanged,  // the edit asked for no change: the file was not touched
  Failed,     // the store could not be locked, read whole or replaced, or would grow past the size limit:
              // the old file stays whole
  Busy,       // another instance held the store's lock for too long: nothing was read or written
  Held,  // another program held the store file open, so that it could not be replaced: the old file stays
         // whole
};

// An edit's result once the replacement of the file was tried.
inline EditResult ResultOf(const Replacement& replacement) {
  if (replacement) return EditResult::Written;
  return replacement.heldElsewhere ? EditResult::Held : EditResult::Failed;
}

// True when the edit left the file as it should be: changed, or already so.
inline bool Succeeded(EditResult result) {
  return result == EditResult::Written || result == EditResult::Unchanged;
}

// What a write met on its way that a person should hear of, though the write went on.
struct WriteNotes {
  // The store's folder could not be locked (a file system without locks, such as some network shares):
  // the file was still replaced atomically, but a second instance writing at the same moment could undo it.
  bool unguarded = false;
  // The day's first copy of the store (daily_backup.h) could not be made.
  bool backupFailed = false;
};

// A write's result with what it met.
struct EditOutcome {
  EditResult result = EditResult::Failed;
  WriteNotes notes;
};

// One read-modify-write of a store file under its lock. `edit` sees the file as it is once the lock is
// held (an empty document when there is no file) and returns the changes to make, if any. A file a person
// made read-only is never written: that fails. When given, `keepOriginal` is handed the bytes about to be
// replaced (an existing store's, in its own encoding) still under the lock, once the change is sure to be
// made; when it fails, nothing is written.
EditOutcome EditStoreFile(const std::filesystem::path& path,
                          const std::function<Splices(const LoadedProfile&)>& edit,
                          const std::function<bool(std::string_view original)>& keepOriginal = {});

}  // namespace quorlin
