/*
 * Renames the plan behind a task. It looks up the stored name, asks the person for a new one, has
 * the book rename it and turns each outcome into a log line or a message box. Only the Renamed
 * outcome returns a name; every refusal or failure returns nothing.
 */
#include "ui/handlers/plan_rename.h"

#include "ui/handlers/backups.h"
#include "ui/handlers/store_notes.h"

namespace quorlin {

std::optional<Text> RenamePlan(MainView& view, Dialogs& dialogs, const PlanBook& book,
                               std::string_view task) {
  // A task with no stored plan name has nothing to rename, so no dialog is opened.
  const std::optional<Text> stored = book.StoredTaskName(task);
  if (!stored) return std::nullopt;
  const std::optional<PlanNameAnswer> answer = dialogs.AskPlanName(*stored);
  if (!answer) return std::nullopt;
  // A name the dialog already judged unkeepable is refused here, before the book is asked, so the
  // store is not written.
  if (!answer->keepable) {
    dialogs.ShowMessage(texts::kPlanNameUnkeepable);
    return std::nullopt;
  }
  const Renaming renaming = book.Rename(*stored, answer->name);
  // Runs before the switch, so the unguarded-write line is logged whatever the outcome.
  NoteUnguardedWrites(view, renaming.notes);
  switch (renaming.outcome) {
    case RenameOutcome::Renamed: {
      // The name logged and returned is the typed one with its blanks trimmed.
      const Text name(TrimBlanks(answer->name));
      view.AppendLog(Text(texts::kPlanRenamedBefore) + name + Text(texts::kPlanRenamedAfter));
      // A failed backup is reported after the rename's own log line.
      ReportBackupFailure(view, renaming.notes);
      return name;
    }
    case RenameOutcome::Empty:
      dialogs.ShowMessage(texts::kPlanNameEmpty);
      break;
    case RenameOutcome::Unkeepable:
      dialogs.ShowMessage(texts::kPlanNameUnkeepable);
      break;
    case RenameOutcome::Taken:
      dialogs.ShowMessage(texts::kPlanNameTaken);
      break;
    case RenameOutcome::Busy:
      dialogs.ShowMessage(texts::kStoreBusyMessage);
      break;
    // Both outcomes get the same log line, with no message box.
    case RenameOutcome::NotFound:
    case RenameOutcome::WriteFailed:
      view.AppendLog(texts::kPlanRenameFailed);
      break;
  }
  return std::nullopt;
}

}  // namespace quorlin
