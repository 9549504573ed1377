#include "ui/handlers/checklist.h"

#include "progress/percent.h"
#include "store/profile_cache.h"
#include "ui/handlers/overall_progress.h"
#include "ui/handlers/store_notes.h"
#include "ui/handlers/task_progress.h"
#include "ui/texts/messages.h"

namespace quorlin {
namespace {

// Shows the task's percentage in the label and the bar, then the overall chart.
void ShowProgress(MainView& view, std::string_view task, const TaskFigures& figures,
                  const OverallFigures& overall) {
  view.SetProgressPosition(WholePercent(ShowTaskProgress(view, task, figures)));
  ShowOverallProgress(view, overall);
}

}  // namespace

void ChooseTask(MainView& view, const PlanBook& book, std::string_view task) {
  // The rows and every figure come from one reading of the store, even when another program changes it
  // meanwhile, and the task's lists are read once for all of them.
  ChosenPlan chosen = book.Choose(task);
  view.ShowPlan(std::move(chosen.plan));
  ShowProgress(view, task, chosen.figures, chosen.overall);
}

void FillChecklist(MainView& view, const PlanBook& book, std::string_view task) {
  view.ShowPlan(book.Load(task));
}

bool SaveChecklist(MainView& view, Dialogs& dialogs, const PlanBook& book, std::string_view task,
                   const TickChanges& changes) {
  SaveOutcome outcome = book.SaveTicks(task, changes);
  NoteUnguardedWrites(view);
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
    ShowProgress(view, task, book.Figures(task), book.Overall());
  }
  view.AppendLog(saved ? texts::kSaved : texts::kSaveFailed);
  return saved;
}

}  // namespace quorlin
