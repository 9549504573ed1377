#pragma once

#include <filesystem>
#include <optional>

#include "progress/store_merge.h"
#include "store/store_edit.h"
#include "store/task_store.h"

namespace quorlin {

// What merging a conflict copy into the store would do, for a person to look at first.
struct ConflictPreview {
  std::filesystem::path copy;
  bool readable = false;         // the copy could be read whole
  std::optional<Text> baseDate;  // the day of the daily copy both versions grew from, when one is known
  StoreMerge merge;
};

enum class ConflictMergeStatus {
  Merged,          // the store holds both sides' changes
  CopyUnreadable,  // the copy could not be read whole: nothing changed
  Failed,          // the store could not be written (or kept aside before a plan was removed): it stays
  Busy,            // another instance held the store too long: nothing changed
};

struct ConflictMergeOutcome {
  ConflictMergeStatus status = ConflictMergeStatus::Failed;
  StoreMerge merge;                              // as written
  std::optional<std::filesystem::path> movedTo;  // where the copy went once merged; nothing: it stays
  WriteNotes notes;
};

ConflictPreview PreviewConflictCopy(const TaskStore& store, const std::filesystem::path& copy);

// Merges the copy into the store in one locked write, against the store as it is once locked (three-way
// over the newest daily copy older than both files' changes, else a union), then moves the copy into the
// backup folder. When the merge removes a plan, the store as it was is first kept beside it
// ("<store>-合并前-<date>-<time>.ini").
ConflictMergeOutcome MergeConflictCopy(const TaskStore& store, const std::filesystem::path& copy);

}  // namespace quorlin
