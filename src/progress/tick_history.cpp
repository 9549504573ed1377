/*
 * Makes undo steps for tick changes and keeps them in order. A step keeps its rows as they were:
 * Redo and RedoDays set them to its tick and day, and Undo and UndoDays put them back.
 */
#include "progress/tick_history.h"

#include <algorithm>

namespace quorlin {

TickStep ToggleStep(const std::vector<bool>& ticks, size_t row, std::optional<size_t> anchor) {
  const bool ticked = ticks.at(row);
  // An anchor past the last row is ignored, so the step then covers the toggled row alone.
  const size_t from = anchor && *anchor < ticks.size() ? *anchor : row;
  const size_t first = std::min(from, row);
  const size_t last = std::max(from, row);
  // `ticks` already shows the toggle, so `before` starts as the range is now. E.g. toggling row 3
  // to ticked with anchor 1 gives [F,T,F,T]: first is 1 and before is [T,F,T], which becomes
  // [T,F,F] on the next line.
  TickStep step{first, std::vector<bool>(ticks.begin() + first, ticks.begin() + last + 1), ticked};
  // The toggled row was the opposite before the person toggled it.
  step.before[row - first] = !ticked;
  return step;
}

TickStep DoneDayStep(const std::vector<bool>& ticks, const GivenDays& days, size_t row, Day day) {
  TickStep step{row, {ticks.at(row)}, true, day, {row < days.size() ? days[row] : std::nullopt}};
  return step;
}

void RedoDays(const TickStep& step, GivenDays& days) {
  if (!step.day) return;
  if (days.size() <= step.Last()) days.resize(step.Last() + 1);
  std::fill(days.begin() + step.first, days.begin() + step.first + step.before.size(), step.day);
}

void UndoDays(const TickStep& step, GivenDays& days) {
  if (!step.day || days.size() <= step.Last()) return;
  std::copy(step.daysBefore.begin(), step.daysBefore.end(), days.begin() + step.first);
}

void Redo(const TickStep& step, std::vector<bool>& ticks) {
  std::fill(ticks.begin() + step.first, ticks.begin() + step.first + step.before.size(), step.ticked);
}

void Undo(const TickStep& step, std::vector<bool>& ticks) {
  std::copy(step.before.begin(), step.before.end(), ticks.begin() + step.first);
}

void TickHistory::Record(HistoryStep step) {
  steps_.resize(done_);
  steps_.push_back(std::move(step));
  done_ = steps_.size();
}

const HistoryStep* TickHistory::TakeBack() {
  if (!CanUndo()) return nullptr;
  // The pointer is into steps_, so it stays valid only until the next Record, Clear or
  // DropTakenBack.
  return &steps_[--done_];
}

const HistoryStep* TickHistory::MakeAgain() {
  if (!CanRedo()) return nullptr;
  return &steps_[done_++];
}

void TickHistory::Clear() {
  steps_.clear();
  done_ = 0;
}

}  // namespace quorlin
