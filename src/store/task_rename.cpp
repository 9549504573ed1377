#include "store/task_rename.h"

#include <algorithm>

#include "store/profile/profile_document.h"
#include "store/store_keys.h"
#include "store/task_store.h"

namespace quorlin {
namespace {

// A name written between "[" and "]" that reads back as itself.
bool IsKeepableName(std::string_view name) {
  for (const char c : {'[', ']', '\r', '\n', '\0'})
    if (FindChar(name, c) != std::string_view::npos) return false;
  return EndsOnCharBoundary(name);
}

}  // namespace

Renaming RenameTask(const std::filesystem::path& path, std::string_view task, std::string_view newName) {
  // A line break is refused even at an end, where trimming would take it away unseen.
  if (!IsKeepableName(newName)) return {RenameOutcome::Unkeepable, {}};
  task = TrimBlanks(task);
  newName = TrimBlanks(newName);
  if (newName.empty()) return {RenameOutcome::Empty, {}};
  if (task.empty() || !TaskStore::Exists(path)) return {RenameOutcome::NotFound, {}};
  RenameOutcome refusal = RenameOutcome::NotFound;
  bool found = false;
  const EditOutcome edit = EditStoreFile(path, [&](const LoadedProfile& current) {
    const ProfileDocument& document = *current.document;
    const std::optional<std::string_view> spelling = document.SpellingOf(task);
    const std::optional<std::string_view> other = document.SpellingOf(newName);
    if (!spelling) return Splices();
    if (other && !EqualsIgnoringCase(*other, *spelling)) {
      refusal = RenameOutcome::Taken;
      return Splices();
    }
    found = true;
    if (*spelling == newName) return Splices();
    Splices changes = document.RenameSections(task, newName);
    // The first rename keeps the name the plan came with, which a later import of its file goes by.
    if (!document.FindValue(*spelling, kImportedNameKey)) {
      if (std::optional<Splice> kept = document.SetValue(*spelling, kImportedNameKey, *spelling))
        changes.push_back(std::move(*kept));
      std::sort(changes.begin(), changes.end(), [](const Splice& a, const Splice& b) { return a.at < b.at; });
    }
    return changes;
  });
  switch (edit.result) {
    case EditResult::Written:
      return {RenameOutcome::Renamed, edit.notes};
    case EditResult::Unchanged:
      return {found ? RenameOutcome::Renamed : refusal, edit.notes};
    case EditResult::Busy:
      return {RenameOutcome::Busy, edit.notes};
    case EditResult::Failed:
    case EditResult::Held:
      break;
  }
  return {RenameOutcome::WriteFailed, edit.notes};
}

}  // namespace quorlin
