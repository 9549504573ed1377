#pragma once

#include <filesystem>
#include <functional>

#include "store/profile_cache.h"
#include "store/profile_document.h"

namespace quorlin {

enum class EditResult {
  Written,    // the change was made and the file replaced
  Unchanged,  // the edit asked for no change: the file was not touched
  Failed,     // the store could not be locked, read whole or replaced, or would grow past the size limit:
              // the old file stays whole
  Busy,       // another instance held the store's lock for too long: nothing was read or written
};

// True when the edit left the file as it should be: changed, or already so.
inline bool Succeeded(EditResult result) {
  return result == EditResult::Written || result == EditResult::Unchanged;
}

// One read-modify-write of a store file under its lock. `edit` sees the file as it is once the lock is
// held (an empty document when there is no file) and returns the changes to make, if any. A file a person
// made read-only is never written: that fails. When given, `keepOriginal` is handed the bytes about to be
// replaced (an existing store's, in its own encoding) still under the lock, once the change is sure to be
// made; when it fails, nothing is written.
EditResult EditStoreFile(const std::filesystem::path& path,
                         const std::function<Splices(const LoadedProfile&)>& edit,
                         const std::function<bool(std::string_view original)>& keepOriginal = {});

// True when the last EditStoreFile of this process, on any store, found the store's folder but could not
// lock it (a file system without locks) and went on unguarded. False before the first.
bool LastEditUnguarded();

}  // namespace quorlin
