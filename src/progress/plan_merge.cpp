#include "progress/plan_merge.h"

#include <algorithm>

#include "progress/lesson_match.h"

namespace quorlin {
namespace {

// One side's facts on the merged rows: whether the side has the row, its tick and its day.
struct SideOnRows {
  std::vector<int> rowOf;  // the side's row for each merged row, or -1
  const PlanSide* side = nullptr;

  bool Has(size_t row) const { return rowOf[row] >= 0; }
  bool Ticked(size_t row) const {
    const int at = rowOf[row];
    return at >= 0 && static_cast<size_t>(at) < side->ticked.size() && side->ticked[static_cast<size_t>(at)];
  }
  std::optional<Day> DoneOn(size_t row) const {
    const int at = rowOf[row];
    if (at < 0 || static_cast<size_t>(at) >= side->doneOn.size()) return std::nullopt;
    return side->doneOn[static_cast<size_t>(at)];
  }
  std::optional<Moment> ChangedAt(size_t row) const {
    const int at = rowOf[row];
    if (at < 0 || static_cast<size_t>(at) >= side->tickChangedAt.size()) return std::nullopt;
    return side->tickChangedAt[static_cast<size_t>(at)];
  }
};

SideOnRows OnRows(const PlanSide& side, const std::vector<Text>& rows) {
  return {MatchLessons(side.lessons, rows).oldRowOf, &side};
}

std::optional<Day> EarlierOf(std::optional<Day> a, std::optional<Day> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

std::optional<Moment> LaterOf(std::optional<Moment> a, std::optional<Moment> b) {
  if (!a) return b;
  if (!b) return a;
  return std::max(*a, *b);
}

// Which side changed a row the two sides tick differently last, by their tick times: nothing when the
// times do not tell (neither has one, they are equal, or the side without one did not keep times).
std::optional<bool> OursChangedLater(std::optional<Moment> ours, std::optional<Moment> theirs,
                                     bool oursKeepsTimes, bool theirsKeepsTimes) {
  if (ours && theirs) {
    if (*ours == *theirs) return std::nullopt;
    return *ours > *theirs;
  }
  if (ours && theirsKeepsTimes) return true;
  if (theirs && oursKeepsTimes) return false;
  return std::nullopt;
}

// The ticked lessons of a side that the merged rows have no place for.
void AddLessonsGone(const PlanSide& side, const std::vector<Text>& rows, bool theirs, MergedPlan& merged) {
  const LessonMatch match = MatchLessons(side.lessons, rows);
  for (const int row : match.removed) {
    const auto at = static_cast<size_t>(row);
    if (at < side.ticked.size() && side.ticked[at])
      merged.differences.push_back({side.lessons[at], theirs, false, false});
  }
}

}  // namespace

bool SameProgress(const PlanSide& a, const PlanSide& b) {
  return a.lessons == b.lessons && a.ticked == b.ticked && a.doneOn == b.doneOn;
}

MergedPlan MergePlan(const std::optional<PlanSide>& base, const PlanSide& ours, const PlanSide& theirs) {
  const bool onlyTheirsRelisted = base && theirs.lessons != base->lessons && ours.lessons == base->lessons;
  MergedPlan merged;
  PlanSide& plan = merged.plan;
  plan.lessons = onlyTheirsRelisted ? theirs.lessons : ours.lessons;
  const size_t rows = plan.lessons.size();
  plan.ticked.assign(rows, false);
  plan.doneOn.assign(rows, std::nullopt);
  plan.tickChangedAt.assign(rows, std::nullopt);
  plan.keepsTimes = ours.keepsTimes || theirs.keepsTimes;

  const SideOnRows o = OnRows(ours, plan.lessons);
  const SideOnRows t = OnRows(theirs, plan.lessons);
  // Without a base every row counts as unticked there.
  const PlanSide noBase;
  const SideOnRows b = OnRows(base ? *base : noBase, plan.lessons);
  for (size_t row = 0; row < rows; ++row) {
    const bool inOurs = o.Has(row);
    const bool inTheirs = t.Has(row);
    const bool oursTick = o.Ticked(row);
    const bool theirsTick = t.Ticked(row);
    const std::optional<Moment> oursTime = o.ChangedAt(row);
    const std::optional<Moment> theirsTime = t.ChangedAt(row);
    bool ticked = inOurs ? oursTick : theirsTick;
    std::optional<Moment> time = inOurs ? oursTime : theirsTime;
    if (inOurs && inTheirs && oursTick == theirsTick) time = LaterOf(oursTime, theirsTime);
    if (inOurs && inTheirs && oursTick != theirsTick) {
      std::optional<bool> oursLater =
          OursChangedLater(oursTime, theirsTime, ours.keepsTimes, theirs.keepsTimes);
      // Else the side that differs from the base changed the row; a lesson the base lacks counts as
      // unticked there, so without a base a tick on either side wins.
      if (!oursLater) oursLater = oursTick != b.Ticked(row);
      ticked = *oursLater ? oursTick : theirsTick;
      time = *oursLater ? oursTime : theirsTime;
      merged.differences.push_back({plan.lessons[row], theirsTick, ticked, true});
    }
    plan.ticked[row] = ticked;
    plan.tickChangedAt[row] = time;
    if (ticked) {
      plan.doneOn[row] =
          EarlierOf(oursTick ? o.DoneOn(row) : std::nullopt, theirsTick ? t.DoneOn(row) : std::nullopt);
    }
    if (ticked && !oursTick) ++merged.ticksAdded;
    if (!ticked && oursTick) ++merged.ticksRemoved;
  }
  AddLessonsGone(theirs, plan.lessons, /*theirs=*/true, merged);
  AddLessonsGone(ours, plan.lessons, /*theirs=*/false, merged);
  merged.lessonsRemoved = static_cast<int>(MatchLessons(ours.lessons, plan.lessons).removed.size());
  for (const TickDifference& gone : merged.differences) {
    if (!gone.kept && !gone.tickedInTheirs) ++merged.ticksRemoved;
  }
  return merged;
}

}  // namespace quorlin
