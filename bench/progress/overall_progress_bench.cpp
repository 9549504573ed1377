// Overall progress over a large store, against the least any caller must do: list the tasks and read both
// values of each; and over one task whose completion list says "-1" once per lesson, at two sizes eight
// times apart, whose times should be eight times apart too.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench_view.h"
#include "read_limit.h"
#include "store/task_store.h"
#include "support/store_access.h"
#include "ui/handlers/overall_progress.h"

namespace quorlin {
namespace {

// A store of `taskCount` tasks of 20 lessons each, every other lesson done, written once for the run.
class LargeStore {
 public:
  explicit LargeStore(int taskCount) {
    std::ofstream out(store_.StorePath(), std::ios::binary);
    for (int task = 0; task < taskCount; ++task) {
      out << "[task " << task << "]\r\n" << kLessonListKey << "=";
      for (int lesson = 0; lesson < 20; ++lesson) out << (lesson ? "|" : "") << "lesson " << lesson;
      out << "\r\n" << kCompletionListKey << "=0,2,4,6,8,10,12,14,16,18\r\n";
    }
    out.close();
    LetStoreSettle();
  }
  const TaskStore& store() const { return store_; }

 private:
  BenchDir dir_;
  TaskStore store_{StoreFileIn(dir_.Path())};
};

const TaskStore& TenThousandTasks() {
  static LargeStore store(10'000);
  return store.store();
}

void BM_ShowOverallProgress(benchmark::State& state) {
  const TaskStore& store = TenThousandTasks();
  NoOpView view;
  const PlanBook book(store);
  for (auto _ : state) ShowOverallProgress(view, book);
}
BENCHMARK(BM_ShowOverallProgress)->Unit(benchmark::kMillisecond);

// Overall progress after the store changed: the file is read and parsed again.
void BM_ShowOverallProgressFromDisk(benchmark::State& state) {
  const TaskStore& store = TenThousandTasks();
  NoOpView view;
  const PlanBook book(store);
  for (auto _ : state) {
    state.PauseTiming();
    ForgetProfile(store.StorePath());
    state.ResumeTiming();
    ShowOverallProgress(view, book);
  }
}
BENCHMARK(BM_ShowOverallProgressFromDisk)->Unit(benchmark::kMillisecond);

// The limit: the store's bytes read and their line ends found.
void BM_ReadBytesAndFindLineEnds(benchmark::State& state) {
  const TaskStore& store = TenThousandTasks();
  std::string bytes;
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndFindLineEnds(store.StorePath(), bytes));
}
BENCHMARK(BM_ReadBytesAndFindLineEnds)->Unit(benchmark::kMillisecond);

void BM_ListAndReadListsPerTask(benchmark::State& state) {
  const TaskStore& store = TenThousandTasks();
  for (auto _ : state) {
    for (const Text& task : TaskStore::ListTaskNames(store.StorePath())) {
      benchmark::DoNotOptimize(testing::ReadLessonList(store, task));
      benchmark::DoNotOptimize(testing::ReadCompletionList(store, task));
    }
  }
}
BENCHMARK(BM_ListAndReadListsPerTask)->Unit(benchmark::kMillisecond);

void BM_ListAndReadValuesPerTask(benchmark::State& state) {
  const TaskStore& store = TenThousandTasks();
  for (auto _ : state) {
    const std::filesystem::path path = store.StorePath();
    for (const Text& task : TaskStore::ListTaskNames(path)) {
      benchmark::DoNotOptimize(testing::ReadValue(path, task, kLessonListKey));
      benchmark::DoNotOptimize(testing::ReadValue(path, task, kCompletionListKey));
    }
  }
}
BENCHMARK(BM_ListAndReadValuesPerTask)->Unit(benchmark::kMillisecond);

// One task of `lessons` lessons whose completion list holds "-1" as often: every lesson done, many times
// over. About 5 bytes a lesson, so 1.6 million lessons make a store of 8 MB.
void BM_ShowOverallProgressAllTicked(benchmark::State& state) {
  const int lessons = static_cast<int>(state.range(0));
  BenchDir dir;
  TaskStore store(StoreFileIn(dir.Path()));
  std::string lessonList;
  std::string completion;
  lessonList.reserve(2 * static_cast<size_t>(lessons));
  completion.reserve(3 * static_cast<size_t>(lessons));
  for (int lesson = 0; lesson < lessons; ++lesson) {
    lessonList += lesson > 0 ? "|l" : "l";
    completion += lesson > 0 ? ",-1" : "-1";
  }
  if (!testing::WriteTask(store, "plan", lessonList, completion)) {
    state.SkipWithError("could not write the store");
    return;
  }
  LetStoreSettle();
  NoOpView view;
  const PlanBook book(store);
  for (auto _ : state) ShowOverallProgress(view, book);
  state.SetComplexityN(lessons);
  state.counters["store_bytes"] = static_cast<double>(lessonList.size() + completion.size());
}
BENCHMARK(BM_ShowOverallProgressAllTicked)
    ->Arg(200'000)
    ->Arg(1'600'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace quorlin
