#pragma once

#include <optional>
#include <vector>

#include "progress/clock.h"
#include "store/text/text.h"

namespace quorlin {

// One version of a plan as a merge sees it: its lessons, which are ticked and when.
struct PlanSide {
  std::vector<Text> lessons;
  std::vector<bool> ticked;                // one per lesson
  std::vector<std::optional<Day>> doneOn;  // one per lesson

  bool operator==(const PlanSide&) const = default;
};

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
// theirs changed since the base. A row's tick is the one of the side that changed it since the base; a
// row both sides agree on keeps that; without a base (or a lesson the base lacks) a row is ticked when
// either side ticked it. A tick keeps the day it was done (the earlier one when both sides ticked it).
MergedPlan MergePlan(const std::optional<PlanSide>& base, const PlanSide& ours, const PlanSide& theirs);

}  // namespace quorlin
