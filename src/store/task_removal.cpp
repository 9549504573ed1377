#include "store/task_removal.h"

#include "store/profile_document.h"
#include "store/store_edit.h"
#include "store/task_store.h"

namespace quorlin {

Removal RemoveTaskWithCount(const std::filesystem::path& path, std::string_view task,
                            const std::function<bool(std::string_view original)>& keepOriginal) {
  task = TrimBlanks(task);
  if (task.empty() || !TaskStore::Exists(path)) return {RemovalOutcome::NotFound, 0};
  int sections = 0;
  const EditResult result = EditStoreFile(
      path,
      [&](const LoadedProfile& current) {
        Splices cuts = current.document->RemoveSections(task);
        sections = static_cast<int>(cuts.size());
        return cuts;
      },
      keepOriginal);
  switch (result) {
    case EditResult::Written:
      return {RemovalOutcome::Removed, sections};
    case EditResult::Unchanged:
      return {RemovalOutcome::NotFound, 0};
    case EditResult::Busy:
      return {RemovalOutcome::Busy, 0};
    case EditResult::Failed:
      break;
  }
  return {RemovalOutcome::WriteFailed, 0};
}

RemovalOutcome RemoveTaskWithOutcome(const std::filesystem::path& path, std::string_view task) {
  return RemoveTaskWithCount(path, task).outcome;
}

bool RemoveTask(const std::filesystem::path& path, std::string_view task) {
  return RemoveTaskWithOutcome(path, task) == RemovalOutcome::Removed;
}

}  // namespace quorlin
