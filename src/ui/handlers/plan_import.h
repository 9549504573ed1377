#pragma once

#include <string_view>

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// Handler of 按钮_导入任务 "导入任务". `shownTask` is the task whose rows the checklist shows: when the
// import updates it, the checklist shows its new rows at once.
void ImportPlan(MainView& view, Dialogs& dialogs, const PlanBook& book, std::string_view shownTask);

}  // namespace quorlin
