/*
 * Removes a task's sections in one locked EditStoreFile call and maps its result to a
 * RemovalOutcome, with the count of sections cut.
 */
#include "store/task_removal.h"

#include "store/profile/profile_document.h"
#include "store/store_edit.h"
#include "store/task_store.h"

namespace quorlin {

Removal RemoveTask(const std::filesystem::path& path, std::string_view task,
                   const std::function<bool(std::string_view original)>& keepOriginal) {
  task = TrimBlanks(task);
  // A blank name or an absent store answers NotFound without taking the lock.
  if (task.empty() || !TaskStore::Exists(path)) return {RemovalOutcome::NotFound, 0, {}};
  int sections = 0;
  const EditOutcome edit = EditStoreFile(
      path,
      [&](const LoadedProfile& current) {
        Splices cuts = current.document->RemoveSections(task);
        // Set inside the edit under the lock, but reported only when the write succeeds.
        sections = static_cast<int>(cuts.size());
        return cuts;
      },
      keepOriginal);
  switch (edit.result) {
    case EditResult::Written:
      return {RemovalOutcome::Removed, sections, edit.notes};
    case EditResult::Unchanged:
      // No cuts means there was no section of that name.
      return {RemovalOutcome::NotFound, 0, edit.notes};
    case EditResult::Busy:
      return {RemovalOutcome::Busy, 0, edit.notes};
    case EditResult::Failed:
    // A file held open elsewhere counts as a failed write.
    case EditResult::Held:
      break;
  }
  return {RemovalOutcome::WriteFailed, 0, edit.notes};
}

}  // namespace quorlin
