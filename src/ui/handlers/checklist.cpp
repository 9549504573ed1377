#include "ui/handlers/checklist.h"

#include "progress/percent.h"
#include "store/profile_cache.h"
#include "ui/handlers/backups.h"
#include "ui/handlers/overall_progress.h"
#include "ui/handlers/store_notes.h"
#include "ui/handlers/task_progress.h"

namespace quorlin {
namespace {

// "\r\n保存成功"
constexpr std::string_view kSaved = "\r\n\xB1\xA3\xB4\xE6\xB3\xC9\xB9\xA6";
// "\r\n保存失败 无法写入配置文件"
constexpr std::string_view kSaveFailed =
    "\r\n\xB1\xA3\xB4\xE6\xCA\xA7\xB0\xDC \xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB\xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE";

// "\r\n保存失败 任务的课程已在别处更改"
constexpr std::string_view kPlanChangedLog =
    "\r\n\xB1\xA3\xB4\xE6\xCA\xA7\xB0\xDC \xC8\xCE\xCE\xF1\xB5\xC4\xBF\xCE\xB3\xCC\xD2\xD1\xD4\xDA"
    "\xB1\xF0\xB4\xA6\xB8\xFC\xB8\xC4";
// "该任务的课程已在别处更改，勾选未保存。\r\n已重新载入该任务。"
constexpr std::string_view kPlanChanged =
    "\xB8\xC3\xC8\xCE\xCE\xF1\xB5\xC4\xBF\xCE\xB3\xCC\xD2\xD1\xD4\xDA\xB1\xF0\xB4\xA6\xB8\xFC\xB8\xC4"
    "\xA3\xAC\xB9\xB4\xD1\xA1\xCE\xB4\xB1\xA3\xB4\xE6\xA1\xA3\r\n\xD2\xD1\xD6\xD8\xD0\xC2\xD4\xD8\xC8\xEB"
    "\xB8\xC3\xC8\xCE\xCE\xF1\xA1\xA3";

// "\r\n保存失败 配置文件正被另一个程序占用"
constexpr std::string_view kSaveBusy =
    "\r\n\xB1\xA3\xB4\xE6\xCA\xA7\xB0\xDC \xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE\xD5\xFD\xB1\xBB\xC1\xED"
    "\xD2\xBB\xB8\xF6\xB3\xCC\xD0\xF2\xD5\xBC\xD3\xC3";

}  // namespace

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
  if (outcome.status == SaveStatus::PlanChanged) {
    view.AppendLog(kPlanChangedLog);
    dialogs.ShowMessage(kPlanChanged);
    ChooseTask(view, book, task);
    return false;
  }
  if (outcome.status == SaveStatus::Busy) {
    view.AppendLog(kSaveBusy);
    dialogs.ShowMessage(kStoreBusyMessage);
    return false;
  }
  const bool saved = outcome.status == SaveStatus::Saved;
  if (saved && !outcome.ticked.empty()) view.ShowSavedTicks(std::move(outcome.ticked));
  {
    StoreReadSnapshot snapshot;
    view.SetProgressPosition(WholePercent(ShowTaskProgress(view, book, task)));
    ShowOverallProgress(view, book);
  }
  view.AppendLog(saved ? kSaved : kSaveFailed);
  ReportBackupFailure(view, outcome.notes);
  return saved;
}

}  // namespace quorlin
