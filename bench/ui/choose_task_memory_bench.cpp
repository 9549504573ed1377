#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "bench_support.h"
#include "peak_memory.h"
#include "ui/control_names.h"
#include "ui/windows/main_window.h"

namespace quorlin {
namespace {

// Choosing a task of 1,000,000 lessons, every other one done, in the real main window until the checklist
// has painted: how far the whole process's resident memory rises at its peak, against the plan's bytes in
// the store. One iteration: a second choice would find the first one's pages already resident.
void BM_ChooseTaskProcessMemory(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  {
    // Written piece by piece, so that no copy of the plan is resident when the choice starts.
    std::ofstream store(StoreIn(dir).StorePath(), std::ios::binary);
    store << Gbk("[英语语法]\r\n目录=");
    for (int lesson = 0; lesson < count; ++lesson) store << (lesson > 0 ? "|" : "") << Gbk(Lesson(lesson));
    store << Gbk("\r\n已完成=");
    for (int lesson = 0; lesson < count; lesson += 2) store << (lesson > 0 ? "," : "") << lesson;
    store << "\r\n";
  }
  const auto planBytes = static_cast<double>(std::filesystem::file_size(StoreIn(dir).StorePath()));

  NoDialogs dialogs;
  MainWindow window(PlanBook(StoreIn(dir)), dialogs);
  auto* selector = window.findChild<QComboBox*>(main_controls::kTaskSelector);
  selector->setCurrentIndex(1);
  window.show();
  QCoreApplication::processEvents();
  PeakMemory memory;
  for (auto _ : state) {
    memory.Start();
    emit selector->activated(1);
    QCoreApplication::processEvents();
  }
  if (static_cast<int>(window.Ticks().size()) != count) state.SkipWithError("the checklist was not filled");
  state.counters["plan_MB"] = planBytes / 1e6;
  state.counters["peak_rise_per_plan_byte"] = static_cast<double>(memory.Rise()) / planBytes;
}
BENCHMARK(BM_ChooseTaskProcessMemory)
    ->ArgName("lessons")
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlin
