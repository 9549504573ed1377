#pragma once

#include "progress/plan_book.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// Sums every task's counts and shows the overall percentage in the bar chart.
void ShowOverallProgress(MainView& view, const PlanBook& book);
// The same with the sums made already.
void ShowOverallProgress(MainView& view, const OverallFigures& overall);

}  // namespace quorlin
