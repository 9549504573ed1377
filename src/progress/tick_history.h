#pragma once

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "progress/clock.h"
#include "progress/plan.h"

namespace quorlin {

// The day the person gave each row as the day it was done, by row; nothing where none was given.
using GivenDays = std::vector<std::optional<Day>>;

// One change of ticks made at once: the rows from `first` on, as many as `before` holds, were set to
// `ticked`; `before` keeps what they were. A step that gives its rows the day they were done carries that
// `day`, and `daysBefore` the days they were given before.
struct TickStep {
  size_t first = 0;
  std::vector<bool> before;
  bool ticked = false;
  std::optional<Day> day;
  GivenDays daysBefore;

  size_t Last() const { return first + before.size() - 1; }
};

// The step a toggle makes. `ticks` are the rows' ticks once the person has toggled `row`. Without an
// anchor only that row changed; with one, every row from the anchor to `row` (either way round) takes the
// state `row` now has.
TickStep ToggleStep(const std::vector<bool>& ticks, size_t row, std::optional<size_t> anchor);

// The step that ticks one row and gives it the day it was done; `days` are the days given so far.
TickStep DoneDayStep(const std::vector<bool>& ticks, const GivenDays& days, size_t row, Day day);

// Sets the rows of the step to its tick, or back to what they were.
void Redo(const TickStep& step, std::vector<bool>& ticks);
void Undo(const TickStep& step, std::vector<bool>& ticks);
// The same for the days a step gives; a step without a day changes none.
void RedoDays(const TickStep& step, GivenDays& days);
void UndoDays(const TickStep& step, GivenDays& days);

// One edit of a checklist's rows: the rows before and after it, each with its text, tick, link and
// chapters, the rows they were loaded as and (as doneOn) the days given them.
struct RowsEdit {
  Plan before;
  Plan after;
};

using HistoryStep = std::variant<TickStep, RowsEdit>;

// The tick changes and edits made since the rows were loaded or saved, to take back and make again in
// order.
class TickHistory {
 public:
  // A new change: what was taken back can no longer be made again.
  void Record(HistoryStep step);
  // The step to undo (it moves to the redo side), or nothing.
  const HistoryStep* TakeBack();
  // The step to make again (it moves back to the undo side), or nothing.
  const HistoryStep* MakeAgain();
  // Forgets the steps taken back.
  void DropTakenBack() { steps_.resize(done_); }
  void Clear();

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }

 private:
  std::vector<HistoryStep> steps_;
  size_t done_ = 0;  // steps_[0, done_) are made; the rest were taken back
};

}  // namespace quorlin
