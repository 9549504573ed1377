#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "progress/store_merge.h"
#include "store/store_edit.h"
#include "store/task_store.h"

namespace quorlin {

// What merging a conflict copy into the store would do, for a person to look at first.
struct ConflictPreview {
  std::filesystem::path copy;
  bool readable = false;         // the copy could be read as a whole store (see ReadsAsWholeStore)
  std::optional<Text> baseDate;  // the day of the daily copy both versions grew from, when one is known
  StoreMerge merge;
  std::shared_ptr<const ProfileDocument> shown;  // the copy as it was read: what a merge may apply
};

enum class ConflictMergeStatus {
  Merged,          // the store holds both sides' changes
  CopyUnreadable,  // the copy could not be read as a whole store: nothing changed
  CopyChanged,     // the copy is no longer what was shown: nothing changed
  CopyGone,        // the copy is no longer there (another instance merged it, say): nothing changed
  Failed,          // the store could not be written (or kept aside before something was taken away)
  Busy,            // another instance held the store too long: nothing changed
};

struct ConflictMergeOutcome {
  ConflictMergeStatus status = ConflictMergeStatus::Failed;
  StoreMerge merge;                              // as written
  std::optional<std::filesystem::path> movedTo;  // where the copy went once merged; nothing: it stays
  bool keptAside = false;                        // the store as it was is kept beside it ("合并前")
  WriteNotes notes;
};

// True when a copy reads as a whole store as this application writes one, so that nothing it lacks is
// taken for something the other computer removed: a file ending at a line's end, every section with a
// lesson list and a completion list, and, without a byte-order mark, no UTF-8 text (which would be read as
// other characters).
bool ReadsAsWholeStore(const LoadedProfile& copy);

ConflictPreview PreviewConflictCopy(const TaskStore& store, const std::filesystem::path& copy);

// Merges the copy shown in `preview` into the store in one locked write, against the store as it is once
// locked (three-way over the newest daily copy older than both files' changes, else a union), then moves
// the copy into the backup folder. A copy whose bytes are no longer those shown is not merged. When the
// merge takes away a plan, a lesson or a tick, the store as it was is first kept beside it
// ("<store>-合并前-<date>-<time>.ini").
ConflictMergeOutcome MergeConflictCopy(const TaskStore& store, const ConflictPreview& preview);

// The same for the copy as it is now, without a preview shown first.
ConflictMergeOutcome MergeConflictCopy(const TaskStore& store, const std::filesystem::path& copy);

}  // namespace quorlin
