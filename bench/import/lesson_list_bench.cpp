// Turning a large UTF-8 plan into a stored lesson list, against the least any import must do: convert the
// bytes from UTF-8 to GBK and write them to a file once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unicode/ucnv.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "import/lesson_list.h"
#include "plan_text.h"
#include "store/task_store.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

void BM_LessonListAndStoreWrite(benchmark::State& state) {
  const std::string plan = MakePlan(static_cast<size_t>(state.range(0)));
  testing::TempFolder folder;
  TaskStore store(StoreFileIn(folder.Path()));
  const Text name = "plan";
  for (auto _ : state) {
    // Every import writes a store that does not hold this plan yet.
    state.PauseTiming();
    std::filesystem::remove(store.StorePath());
    state.ResumeTiming();
    Text lessons = LessonListFromPlan(plan);
    bool written = testing::WriteTask(store, name, lessons, "");
    if (!written) state.SkipWithError("the store write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plan.size()));
}

// `flushed`: the file is flushed to disk before the write counts as done, as every store write is.
void BareConversionAndFileWrite(benchmark::State& state, bool flushed) {
  const std::string plan = MakePlan(static_cast<size_t>(state.range(0)));
  testing::TempFolder folder;
  const std::filesystem::path path = folder.Path() / "plan.gbk";
  for (auto _ : state) {
    std::string gbk(plan.size() + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_convert("windows-936", "UTF-8", gbk.data(), static_cast<int32_t>(gbk.size()),
                                  plan.data(), static_cast<int32_t>(plan.size()), &status);
    if (U_FAILURE(status)) state.SkipWithError("the conversion failed");
    gbk.resize(static_cast<size_t>(length));
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && write(fd, gbk.data(), gbk.size()) == static_cast<ssize_t>(gbk.size()) &&
                         (!flushed || fsync(fd) == 0);
    if (fd >= 0) close(fd);
    if (!written) state.SkipWithError("the file write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plan.size()));
}

void BM_BareConversionAndFileWrite(benchmark::State& state) { BareConversionAndFileWrite(state, false); }
void BM_BareConversionAndFlushedFileWrite(benchmark::State& state) {
  BareConversionAndFileWrite(state, true);
}

// The conversion alone, to tell its share from the store's.
void BM_LessonListFromPlan(benchmark::State& state) {
  const std::string plan = MakePlan(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LessonListFromPlan(plan));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plan.size()));
}

constexpr int64_t kMiB = 1 << 20;
BENCHMARK(BM_LessonListAndStoreWrite)
    ->Arg(1 * kMiB)
    ->Arg(10 * kMiB)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_BareConversionAndFileWrite)
    ->Arg(1 * kMiB)
    ->Arg(10 * kMiB)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_BareConversionAndFlushedFileWrite)
    ->Arg(1 * kMiB)
    ->Arg(10 * kMiB)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_LessonListFromPlan)->Arg(1 * kMiB)->Arg(10 * kMiB)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace quorlin
