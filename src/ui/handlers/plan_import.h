#pragma once

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// Handler of 按钮_导入任务 "导入任务".
void ImportPlan(MainView& view, Dialogs& dialogs, const PlanBook& book);

}  // namespace quorlin
