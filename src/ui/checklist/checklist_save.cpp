/*
 * Gathers the ticks changed since load, and the edited rows when the checklist has edits, and
 * passes both to SaveChecklist. Only a successful save that carried edits moves `loaded` to the
 * stamp of the saved lessons. A failed save keeps the old baseline for the next try.
 */
#include "ui/checklist/checklist_save.h"

#include "progress/plan_edits.h"
#include "progress/plan_rows.h"
#include "ui/checklist/lesson_list_view.h"
#include "ui/handlers/checklist.h"

namespace quorlin {

bool SaveChecklistRows(MainView& view, Dialogs& dialogs, const PlanBook& book, std::string_view task,
                       const LessonListView& checklist, LessonListStamp& loaded,
                       const std::vector<bool>& loadedTicks) {
  TickChanges changes{loaded, loadedTicks, checklist.lessons().Ticks(), checklist.GivenDoneDays()};
  if (checklist.HasEdits()) changes.edited = EditedRowsOf(checklist.Rows());
  if (!SaveChecklist(view, dialogs, book, task, changes)) return false;
  if (changes.edited) loaded = StampOf(LessonListOf(changes.edited->lessons));
  return true;
}

}  // namespace quorlin
