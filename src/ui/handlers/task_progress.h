#pragma once

#include <string_view>

#include "progress/plan_book.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// Counts the task's lessons and ticked rows, logs them, shows the percentage in 标签1 and returns it.
double ShowTaskProgress(MainView& view, const PlanBook& book, std::string_view task);
// The same with the figures counted already.
double ShowTaskProgress(MainView& view, std::string_view task, const TaskFigures& figures);

}  // namespace quorlin
