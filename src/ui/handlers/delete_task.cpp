/*
 * Asks before deleting a task, naming it with its done and total lesson counts. It then removes
 * the task and shows a message for the outcome; only a successful removal ends the program.
 */
#include "ui/handlers/delete_task.h"

#include <string>

#include "ui/texts/messages.h"

namespace quorlin {

Deletion DeleteTask(Dialogs& dialogs, const PlanBook& book, std::string_view task) {
  const TaskFigures figures = book.Figures(task);
  const Text question = Text(texts::kDeleteAskBefore) + Text(task) + Text(texts::kDeleteAskDone) +
                        std::to_string(figures.done) + "/" + std::to_string(figures.lessons) +
                        Text(texts::kDeleteAskAfter);
  // A refused question gives a default Deletion: not removed, with empty notes.
  if (!dialogs.Confirm(question, texts::kDeleteButton)) return {};
  const Removal removal = book.Remove(task);
  // removed is true only for the Removed outcome; the notes are carried whatever the outcome.
  const Deletion deletion{removal.outcome == RemovalOutcome::Removed, removal.notes};
  switch (removal.outcome) {
    case RemovalOutcome::Removed:
      // When more than one section was removed under the name, an extra message says so before the
      // deletion message.
      if (removal.sections > 1) {
        dialogs.ShowMessage(Text(texts::kManyBefore) + std::to_string(removal.sections) +
                            Text(texts::kManyNamed) + Text(task) + Text(texts::kManyAfter));
      }
      dialogs.ShowMessage(texts::kDeleted);
      dialogs.EndProgram(0);
      break;
    case RemovalOutcome::NotFound:
      dialogs.ShowMessage(texts::kDeleteNotFound);
      break;
    case RemovalOutcome::WriteFailed:
      dialogs.ShowMessage(texts::kDeleteWriteFailed);
      break;
    case RemovalOutcome::Busy:
      dialogs.ShowMessage(texts::kStoreBusyMessage);
      break;
  }
  return deletion;
}

}  // namespace quorlin
