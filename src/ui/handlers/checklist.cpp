#include "ui/handlers/checklist.h"

#include "progress/percent.h"
#include "store/profile_cache.h"
#include "ui/handlers/overall_progress.h"
#include "ui/handlers/task_progress.h"

namespace quorlin {
namespace {

// "\r\n保存成功"
constexpr std::string_view kSaved = "\r\n\xB1\xA3\xB4\xE6\xB3\xC9\xB9\xA6";
// "\r\n保存失败 无法写入配置文件"
constexpr std::string_view kSaveFailed =
    "\r\n\xB1\xA3\xB4\xE6\xCA\xA7\xB0\xDC \xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB\xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE";

// Shows the task's percentage in the label and the bar, then the overall chart.
void RefreshProgress(MainView& view, const PlanBook& book, std::string_view task) {
  view.SetProgressPosition(WholePercent(ShowTaskProgress(view, book, task)));
  ShowOverallProgress(view, book);
}

}  // namespace

void ChooseTask(MainView& view, const PlanBook& book, std::string_view task) {
  // The rows and every figure come from one version of the store, even when another program changes it
  // meanwhile.
  StoreReadSnapshot snapshot;
  FillChecklist(view, book, task);
  RefreshProgress(view, book, task);
}

void FillChecklist(MainView& view, const PlanBook& book, std::string_view task) {
  Plan plan = book.Load(task);
  view.ShowRows(std::move(plan.lessons), std::move(plan.ticked));
}

void SaveChecklist(MainView& view, const PlanBook& book, std::string_view task,
                   const std::vector<bool>& ticked) {
  const bool written = book.SaveTicks(task, ticked);
  {
    StoreReadSnapshot snapshot;
    RefreshProgress(view, book, task);
  }
  view.AppendLog(written ? kSaved : kSaveFailed);
}

}  // namespace quorlin
