// Merging a conflict copy of a large store, against the least a merge must do: read both stores.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench_view.h"
#include "progress/conflict_copy.h"
#include "store/daily_backup.h"
#include "store/task_store.h"

namespace quorlin {
namespace {

// A store of `plans` plans of 20 lessons, the first `done` of each ticked.
std::string StoreOf(int plans, int done) {
  std::string bytes;
  for (int plan = 0; plan < plans; ++plan) {
    bytes += "[plan " + std::to_string(plan) + "]\r\n" + std::string(kLessonListKey) + "=";
    for (int lesson = 0; lesson < 20; ++lesson)
      bytes += (lesson ? "|lesson " : "lesson ") + std::to_string(lesson);
    bytes += "\r\n" + std::string(kCompletionListKey) + "=";
    for (int lesson = 0; lesson < done; ++lesson) bytes += (lesson ? "," : "") + std::to_string(lesson);
    bytes += "\r\n";
  }
  return bytes;
}

void Write(const std::filesystem::path& path, const std::string& bytes, std::chrono::hours ago) {
  testing::WriteBytes(path, bytes);
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - ago);
}

// Both sides of every plan changed since the base: one more lesson ticked here, two more there.
class MergeScene {
 public:
  explicit MergeScene(int plans)
      : base_(StoreOf(plans, 1)), ours_(StoreOf(plans, 2)), theirs_(StoreOf(plans, 3)) {
    std::filesystem::create_directories(dir_.Path() / "backups");
    Write(dir_.Path() / "backups" / u8"Quorlin配置文件-2026-12-10.ini", base_, std::chrono::hours(10));
  }
  void Reset() const {
    Write(store_.StorePath(), ours_, std::chrono::hours(2));
    Write(copy_, theirs_, std::chrono::hours(3));
    std::filesystem::remove_all(dir_.Path() / "backups" / copy_.filename());
  }
  const TaskStore& store() const { return store_; }
  const std::filesystem::path& copy() const { return copy_; }

 private:
  BenchDir dir_;
  TaskStore store_{StoreFileIn(dir_.Path())};
  std::filesystem::path copy_ = dir_.Path() / u8"Quorlin配置文件-LAPTOP.ini";
  std::string base_, ours_, theirs_;
};

void BM_MergeConflictCopy(benchmark::State& state) {
  const MergeScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    scene.Reset();
    state.ResumeTiming();
    const ConflictMergeOutcome outcome = MergeConflictCopy(scene.store(), scene.copy());
    if (outcome.status != ConflictMergeStatus::Merged) state.SkipWithError("not merged");
  }
}
BENCHMARK(BM_MergeConflictCopy)->Arg(2'500)->Arg(5'000)->Unit(benchmark::kMillisecond);

// The peer: the store and the copy read and parsed once each.
void BM_ReadBothStores(benchmark::State& state) {
  const MergeScene scene(static_cast<int>(state.range(0)));
  scene.Reset();
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadOnce(scene.store().StorePath()));
    benchmark::DoNotOptimize(LoadOnce(scene.copy()));
  }
}
BENCHMARK(BM_ReadBothStores)->Arg(2'500)->Arg(5'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlin
