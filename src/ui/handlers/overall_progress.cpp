#include "ui/handlers/overall_progress.h"

namespace quorlin {

void ShowOverallProgress(MainView& view, const PlanBook& book) {
  view.SetChartValue(book.Overall().Percent());
}

}  // namespace quorlin
