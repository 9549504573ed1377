/*
 * Stands in for the main window by storing everything the operations hand it in public fields that
 * tests read and change directly. ShowPlan sets the rows and ticks and also records the loaded
 * stamp and a copy of the ticks as the saved baseline. Tick changes only the current ticks, and
 * ShowSavedTicks moves the baseline to what was saved. Changes then pairs that stamp and baseline
 * with the current ticks. So a test calls ShowPlan first, ticks rows, and reads Changes as a save
 * would. AppendLogOnce checks the onceMessages it has kept to skip text it has already logged.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/ports/main_view.h"
#include "ui/texts/messages.h"

namespace quorlin::testing {

// Records what the operations show, as the main window would hold it.
class FakeMainView : public MainView {
 public:
  // The log starts out holding texts::kLogStart, and AppendLog only adds to its end.
  std::string log{texts::kLogStart};
  // Index 0 holds the placeholder, so tasks added later start at index 1, and selected 0 points at
  // the placeholder.
  std::vector<Text> items{Text(texts::kTaskPlaceholder)};
  int selected = 0;
  std::vector<Text> rows;
  std::vector<bool> ticks;
  Text label = "0%";
  int progress = 0;
  double chart = 0;
  int chartSets = 0;
  std::filesystem::path dialogFileName;
  std::vector<Text> onceMessages;
  LessonListStamp loaded;
  std::vector<bool> savedTicks;

  void AppendLog(std::string_view message) override { log.append(message); }
  void AppendLogOnce(std::string_view message) override {
    // The whole text is compared, so a message differing by one character is logged again.
    if (std::find(onceMessages.begin(), onceMessages.end(), message) != onceMessages.end()) return;
    onceMessages.emplace_back(message);
    AppendLog(message);
  }
  Text SelectedTaskText() const {
    // A selection out of range, such as -1 or one past the last item, gives an empty Text rather
    // than failing.
    return selected >= 0 && selected < static_cast<int>(items.size()) ? items[selected] : Text();
  }
  std::vector<Text> TaskItems() const override { return items; }
  void AddTaskItem(std::string_view name) override { items.emplace_back(name); }
  void ShowPlan(Plan plan) override {
    rows = plan.lessons.Texts();
    ticks = std::move(plan.ticked);
    // Pads with unticked rows or cuts to the row count: 3 rows and ticks {true} become {true,
    // false, false}.
    ticks.resize(rows.size());
    loaded = plan.stamp;
    // The baseline that Changes compares against until the next ShowSavedTicks.
    savedTicks = ticks;
  }
  void ShowSavedTicks(std::vector<bool> ticked) override {
    ticks = ticked;
    savedTicks = std::move(ticked);
  }
  // What a save of the shown rows hands down: the ticks changed since they were loaded or saved.
  TickChanges Changes() const { return {loaded, savedTicks, ticks}; }
  int RowCount() const { return static_cast<int>(rows.size()); }
  // Rows outside the ticks read as unticked instead of failing.
  bool IsTicked(int row) const { return row >= 0 && row < static_cast<int>(ticks.size()) && ticks[row]; }
  std::vector<bool> Ticks() const {
    std::vector<bool> result;
    for (int row = 0; row < RowCount(); ++row) result.push_back(IsTicked(row));
    return result;
  }
  void SetPercentLabel(std::string_view text) override { label = text; }
  // Stored within 0 to 100: 130 keeps 100 and -5 keeps 0.
  void SetProgressPosition(int position) override { progress = std::clamp(position, 0, 100); }
  void SetChartValue(double value) override {
    chart = value;
    // Counts every call, even one that repeats the same value.
    ++chartSets;
  }
  std::filesystem::path DialogFileName() const override { return dialogFileName; }
  void SetDialogFileName(const std::filesystem::path& path) override { dialogFileName = path; }

  // Selects the item with this text, as a user choosing it from the list would.
  bool Select(std::string_view text) {
    auto it = std::find(items.begin(), items.end(), text);
    if (it == items.end()) return false;
    // The first item with that text wins if two are equal.
    selected = static_cast<int>(it - items.begin());
    return true;
  }
  // at() throws std::out_of_range for a row outside the ticks.
  void Tick(int row, bool ticked) { ticks.at(row) = ticked; }
};

}  // namespace quorlin::testing
