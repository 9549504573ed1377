#pragma once

#include <optional>
#include <vector>

#include "progress/clock.h"
#include "progress/tick_times.h"
#include "store/text/text.h"

namespace quorlin {

// One version of a plan as a merge sees it: its lessons, which are ticked and when.
struct PlanSide {
  std::vector<Text> lessons;
  std::vector<bool> ticked;                // one per lesson
  std::vector<std::optional<Day>> doneOn;  // one per lesson
  TickTimes tickChangedAt;                 // one per lesson
  // The side keeps tick times: a lesson without one was not ticked or unticked there since it began.
  bool keepsTimes = false;

  bool operator==(const PlanSide&) const = default;
};

// True when two versions have the same lessons, ticks and days, whenever the ticks were set.
bool SameProgress(const PlanSide& a, const PlanSide& b);

// A lesson ticked on one side and not on the other, and what the merge makes of it.
struct TickDifference {
  Text lesson;
  bool tickedInTheirs = false;  // ticked in the other version (else in ours)
  bool tickedAfter = false;     // ticked once merged
  bool kept = true;             // false when the merged plan has no such lesson any more
};

struct MergedPlan {
  PlanSide plan;
  std::vector<TickDifference> differences;  // in the order of the merged rows, then the lessons gone
  int ticksAdded = 0;                       // rows ticked once merged and not in ours
  int ticksRemoved = 0;                     // rows of ours ticked and unticked once merged
  int lessonsRemoved = 0;                   // lessons of ours the merged rows have no place for
};

// Merges two versions of a plan that grew apart from `base` (nothing when no common version is known).
// Lessons are matched by their text, the k-th of a text to the k-th of it. The lessons are ours unless only
// theirs changed since the base. A row the sides tick differently takes the later change: the side whose
// tick time is later, or the only side with a time when the other keeps times (it has not changed the row
// since it began to). Otherwise (no times, or equal ones) the tick of the side that changed it since the
// base wins; without a base (or a lesson the base lacks) a row is ticked when either side ticked it. A row
// both sides agree on keeps that, with the later of their times. A tick keeps the day it was done (the
// earlier one when both sides ticked it) and its time goes with it.
MergedPlan MergePlan(const std::optional<PlanSide>& base, const PlanSide& ours, const PlanSide& theirs);

}  // namespace quorlin
