#pragma once

#include <optional>
#include <vector>

#include "progress/clock.h"

namespace quorlin {

// The pace is measured over the last four weeks, today included.
inline constexpr int kPaceDays = 28;

enum class FinishKind {
  NoLessons,  // nothing to finish
  Done,       // every lesson is done
  NoPace,     // no lesson done in the last four weeks: no estimate
  Estimated,  // the day the last lesson falls at the current pace
  TooFar,     // at the current pace the last lesson falls after 9999-12-31: no day to show
};

enum class TargetKind {
  None,     // no target day set
  Done,     // every lesson is done
  OnTrack,  // the current pace finishes by the target day
  Behind,   // the current pace leaves `behind` lessons open on the target day
  Passed,   // the target day is over and lessons are still open
};

// How one plan is doing, from its ticks, the days they were done and today. Days after today (a clock
// that was set wrong) count as done lessons but not as activity.
struct PlanPace {
  int lessons = 0;
  int done = 0;
  std::optional<Day> lastActive;  // the latest day a lesson was done, up to today
  int recent = 0;                 // lessons done in the last kPaceDays days

  FinishKind finish = FinishKind::NoLessons;
  Day finishDay{};  // with FinishKind::Estimated

  TargetKind target = TargetKind::None;
  Day targetDay{};
  int behind = 0;            // with TargetKind::Behind and Passed: lessons short on the target day
  double neededPerWeek = 0;  // with OnTrack and Behind: lessons a week that finish on the target day

  double PerWeek() const { return recent * 7.0 / kPaceDays; }
};

PlanPace PaceOf(int lessons, int done, const std::vector<Day>& doneDays, std::optional<Day> target,
                Day today);

// Lessons done per day over the calendar grid of the last `weeks` weeks: columns are weeks from Monday to
// Sunday, the last one holding today, so the grid begins on a Monday and may end after today.
struct Activity {
  Day firstDay{};
  std::vector<int> perDay;  // weeks * 7 counts from firstDay; days after today count 0
  int streak = 0;           // days in a row with a lesson, up to today (or yesterday, while today has none)
};

inline constexpr int kActivityWeeks = 12;

Activity ActivityOf(const std::vector<Day>& doneDays, Day today, int weeks = kActivityWeeks);

// Days in a row on which at least `goal` lessons were done, up to today (or yesterday, while today has not
// reached the goal yet); 0 without a goal.
int GoalStreak(const std::vector<Day>& doneDays, Day today, int goal);

}  // namespace quorlin
