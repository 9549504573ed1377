#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "store/profile/profile_cache.h"
#include "support/temp_folder.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// A main window that shows nothing, so that only the core's work is measured.
class NoOpView : public MainView {
 public:
  void AppendLog(std::string_view) override {}
  void AppendLogOnce(std::string_view) override {}
  std::vector<Text> TaskItems() const override { return {}; }
  void AddTaskItem(std::string_view) override {}
  void ShowPlan(Plan plan) override {
    benchmark::DoNotOptimize(plan.lessons.size());
    benchmark::DoNotOptimize(plan.ticked.size());
  }
  void ShowSavedTicks(std::vector<bool> ticked) override { benchmark::DoNotOptimize(ticked.size()); }
  void SetPercentLabel(std::string_view) override {}
  void SetProgressPosition(int) override {}
  void SetChartValue(double value) override { benchmark::DoNotOptimize(value); }
  std::filesystem::path DialogFileName() const override { return {}; }
  void SetDialogFileName(const std::filesystem::path&) override {}
};

using BenchDir = testing::TempFolder;

// Waits until a store file written just now has settled, so that its parse is kept from then on as it
// would be in the running app.
inline void LetStoreSettle() {
  std::this_thread::sleep_for(std::chrono::nanoseconds(kSettledNanoseconds) + std::chrono::milliseconds(100));
}

}  // namespace quorlin
