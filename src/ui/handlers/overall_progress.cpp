/*
 * Shows the overall percentage in the chart, from the book's figures or from sums already made.
 */
#include "ui/handlers/overall_progress.h"

namespace quorlin {

void ShowOverallProgress(MainView& view, const PlanBook& book) { ShowOverallProgress(view, book.Overall()); }

void ShowOverallProgress(MainView& view, const OverallFigures& overall) {
  view.SetChartValue(overall.Percent());
}

}  // namespace quorlin
