#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include "bench_support.h"
#include "ui/control_names.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overview_window.h"

namespace quorlin {
namespace {

// Read as a ratio: opening the overview against starting the main window, over the same store of 1,000
// dated tasks. Both are built, shown and painted.
void BM_StartMainWindowDated(benchmark::State& state) {
  QTemporaryDir dir;
  WriteStore(dir, ManyTasks(static_cast<int>(state.range(0)), /*dated=*/true));
  NoDialogs dialogs;
  for (auto _ : state) {
    MainWindow window(PlanBook(StoreIn(dir)), dialogs);
    window.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(&window);
  }
}
BENCHMARK(BM_StartMainWindowDated)->ArgName("tasks")->Arg(1'000)->Unit(benchmark::kMillisecond);

void BM_OpenOverview(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  WriteStore(dir, ManyTasks(tasks, /*dated=*/true));
  for (auto _ : state) {
    OverviewWindow window{PlanBook(StoreIn(dir))};
    window.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(&window);
  }
  const OverviewWindow window{PlanBook(StoreIn(dir))};
  if (window.findChild<QTableView*>(overview_controls::kTable)->model()->rowCount() != tasks) {
    state.SkipWithError("the overview does not list every task");
  }
}
BENCHMARK(BM_OpenOverview)->ArgName("tasks")->Arg(1'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlin
