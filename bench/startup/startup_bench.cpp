// Start-up as a person sees it: whole processes under an X server (run it under xvfb-run, see
// CMakeLists.txt), timed from their start to their first painted frame. Each iteration starts the two
// programs of a pair one after the other, in turns which one first, so that the load of the machine weighs
// on both alike; the pair is read as the ratio of the medians.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#include "first_frame_clock.h"
#include "store/profile/profile_cache.h"
#include "ui/bench_support.h"

namespace quorlin {
namespace {

struct Contender {
  FirstFrameClock clock;
  std::filesystem::path store;
  std::vector<double> seconds;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Times `subject` against `peer`; the manual time is the subject's.
void RaceToFirstFrame(benchmark::State& state, Contender subject, Contender peer) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no X display: run under xvfb-run");
    return;
  }
  // One start of each first, untimed: the first window on a fresh X server also starts the session's
  // message bus, and the first start reads the programs and fonts from disk. A second try for a window
  // that met the window manager still starting.
  for (const Contender* contender : {&subject, &peer}) {
    if (!contender->clock.Time(contender->store) && !contender->clock.Time(contender->store)) {
      state.SkipWithError("a program never showed its window");
      return;
    }
  }
  bool subjectFirst = true;
  for (auto _ : state) {
    for (Contender* contender : subjectFirst ? std::vector{&subject, &peer} : std::vector{&peer, &subject}) {
      const auto seconds = contender->clock.Time(contender->store);
      if (!seconds) {
        state.SkipWithError("a program never showed its window");
        return;
      }
      contender->seconds.push_back(seconds->count());
    }
    subjectFirst = !subjectFirst;
    state.SetIterationTime(subject.seconds.back());
  }
  const double subjectMedian = Median(subject.seconds);
  const double peerMedian = Median(peer.seconds);
  state.counters["median_ms"] = subjectMedian * 1e3;
  state.counters["peer_median_ms"] = peerMedian * 1e3;
  state.counters["ratio"] = subjectMedian / peerMedian;
}

// A store saved earlier, as a person's store is when the program starts. The parse of a file changed within
// the last two seconds is not kept, so a program started at once would read such a store a second time.
std::filesystem::path StoreWithTasks(const QTemporaryDir& dir, int tasks) {
  if (tasks > 0) {
    WriteStore(dir, ManyTasks(tasks, /*dated=*/true));
    std::this_thread::sleep_for(std::chrono::nanoseconds(kSettledNanoseconds) +
                                std::chrono::milliseconds(100));
  }
  return RunDirectory(dir);
}

// The application with no store against a bare Qt window of the same size and caption.
void BM_StartNoStoreVsBareWindow(benchmark::State& state) {
  const QTemporaryDir empty;
  RaceToFirstFrame(state, {FirstFrameClock(QUORLIN_PROGRAM), RunDirectory(empty), {}},
                   {FirstFrameClock(BARE_WINDOW_PROGRAM), RunDirectory(empty), {}});
}
BENCHMARK(BM_StartNoStoreVsBareWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same against the bare window showing one label of Chinese text: what the controls, the store and the
// chart add to the cost every window with Chinese text pays.
void BM_StartNoStoreVsChineseLabel(benchmark::State& state) {
  const QTemporaryDir empty;
  RaceToFirstFrame(state, {FirstFrameClock(QUORLIN_PROGRAM), RunDirectory(empty), {}},
                   {FirstFrameClock(BARE_WINDOW_PROGRAM, "--chinese-label"), RunDirectory(empty), {}});
}
BENCHMARK(BM_StartNoStoreVsChineseLabel)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// The application over a store of 1,000 or 10,000 tasks against the same with no store.
void BM_StartWithTasksVsNoStore(benchmark::State& state) {
  const QTemporaryDir full;
  const QTemporaryDir empty;
  RaceToFirstFrame(
      state, {FirstFrameClock(QUORLIN_PROGRAM), StoreWithTasks(full, static_cast<int>(state.range(0))), {}},
      {FirstFrameClock(QUORLIN_PROGRAM), RunDirectory(empty), {}});
}
BENCHMARK(BM_StartWithTasksVsNoStore)
    ->ArgName("tasks")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlin

BENCHMARK_MAIN();
