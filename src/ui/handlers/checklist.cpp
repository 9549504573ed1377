#include "ui/handlers/checklist.h"

#include "progress/percent.h"
#include "store/profile/profile_cache.h"
#include "ui/handlers/backups.h"
#include "ui/handlers/overall_progress.h"
#include "ui/handlers/store_notes.h"
#include "ui/handlers/task_progress.h"
#include "ui/texts/messages.h"

namespace quorlin {

void ChooseTask(MainView& view, const PlanBook& book, std::string_view task) {
  // The rows and every figure come from one reading of the store, even when another program changes it
  // meanwhile, and the task's lists are read once for all of them.
  ChosenPlan chosen = book.Choose(task);
  FillChecklist(view, std::move(chosen.plan));
  view.SetProgressPosition(WholePercent(ShowTaskProgress(view, task, chosen.figures)));
  ShowOverallProgress(view, chosen.overall);
}

void FillChecklist(MainView& view, Plan plan) { view.ShowPlan(std::move(plan)); }

bool SaveChecklist(MainView& view, Dialogs& dialogs, const PlanBook& book, std::string_view task,
                   const TickChanges& changes) {
  SaveOutcome outcome = book.SaveTicks(task, changes);
  NoteUnguardedWrites(view, outcome.notes);
  // A store gone or emptied for a moment (a sync tool replacing it) holds no plan to load afresh: the
  // save fails and the ticks stay to be saved again.
  if (outcome.status == SaveStatus::PlanChanged && !book.StoreIsUsable()) {
    view.AppendLog(texts::kSaveFailed);
    return false;
  }
  if (outcome.status == SaveStatus::PlanChanged) {
    view.AppendLog(texts::kPlanChangedLog);
    dialogs.ShowMessage(texts::kPlanChanged);
    ChooseTask(view, book, task);
    return false;
  }
  if (outcome.status == SaveStatus::Busy) {
    view.AppendLog(texts::kSaveBusy);
    dialogs.ShowMessage(texts::kStoreBusyMessage);
    return false;
  }
  const bool saved = outcome.status == SaveStatus::Saved;
  if (saved && !outcome.ticked.empty()) view.ShowSavedTicks(std::move(outcome.ticked));
  {
    StoreReadSnapshot snapshot;
    view.SetProgressPosition(WholePercent(ShowTaskProgress(view, book, task)));
    ShowOverallProgress(view, book);
  }
  if (saved) {
    view.AppendLog(texts::kSaved);
  } else {
    view.AppendLog(outcome.status == SaveStatus::Held ? texts::kSaveHeld : texts::kSaveFailed);
  }
  ReportBackupFailure(view, outcome.notes);
  return saved;
}

}  // namespace quorlin
