// What choosing a task holds at its peak, against the task's bytes in the store: the rows as a view that
// keeps them would hold them, counted by replacing operator new. A program of its own so that the counting
// slows no timing of the others.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_view.h"
#include "store/task_store.h"
#include "store/text/text_encoding.h"
#include "support/heap_meter.h"
#include "support/store_access.h"
#include "ui/handlers/checklist.h"

namespace quorlin {
namespace {

// A view that keeps the rows it is shown, as the checklist does.
class KeepingView : public NoOpView {
 public:
  void ShowPlan(Plan plan) override { shown = std::move(plan); }
  Plan shown;
};

void BM_ChooseTaskMemory(benchmark::State& state) {
  const int lessons = static_cast<int>(state.range(0));
  BenchDir dir;
  TaskStore store(StoreFileIn(dir.Path()));
  Text lessonList;
  Text completion;
  for (int lesson = 0; lesson < lessons; ++lesson) {
    if (lesson > 0) lessonList += '|';
    lessonList += ConvertUtf8ToGbk("第" + std::to_string(lesson) + "课 复习与练习");
    if (lesson % 2 != 0) continue;
    if (lesson > 0) completion += ',';
    completion += std::to_string(lesson);
  }
  if (!testing::WriteTask(store, "plan", lessonList, completion)) {
    state.SkipWithError("could not write the store");
    return;
  }
  const auto storeBytes = static_cast<double>(std::filesystem::file_size(store.StorePath()));
  lessonList = Text();
  completion = Text();
  const PlanBook book(store);
  size_t peak = 0;
  size_t kept = 0;
  for (auto _ : state) {
    ForgetProfile(store.StorePath());
    KeepingView view;
    const size_t before = testing::HeapInUse();
    testing::ResetHeapPeak();
    ChooseTask(view, book, "plan");
    kept = testing::HeapInUse() - before;
    peak = testing::HeapPeak() - before;
  }
  state.counters["store_MB"] = storeBytes / 1e6;
  state.counters["peak_per_store_byte"] = static_cast<double>(peak) / storeBytes;
  state.counters["kept_per_store_byte"] = static_cast<double>(kept) / storeBytes;
}
BENCHMARK(BM_ChooseTaskMemory)
    ->ArgName("lessons")
    ->Arg(125'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlin
