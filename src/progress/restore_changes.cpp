/*
 * Counts, task by task, what replacing the store with a copy would change. For a task both hold,
 * the current ticks are carried onto the copy's rows by matching lesson text. A tick on both sides
 * then counts as neither gained nor lost. A task only in the copy adds a plan and all its ticks,
 * and one only in the store removes a plan and all its ticks.
 */
#include "progress/restore_changes.h"

#include <algorithm>

#include "progress/completed_rows.h"
#include "progress/lesson_match.h"

namespace quorlin {
namespace {

struct PlanTicks {
  std::vector<Text> lessons;
  std::vector<bool> ticked;
};

PlanTicks TicksOf(const StoreContents& contents, std::string_view task) {
  PlanTicks plan{SplitList(contents.ReadLessonList(task), '|'), {}};
  plan.ticked = CompletedRows(contents.ReadCompletionList(task), static_cast<int>(plan.lessons.size()));
  return plan;
}

std::int64_t CountTicks(const std::vector<bool>& ticked) {
  return std::count(ticked.begin(), ticked.end(), true);
}

}  // namespace

RestoreChanges ChangesOfRestore(const StoreContents& now, const StoreContents& copy) {
  RestoreChanges changes;
  for (const std::string_view task : copy.TaskNameViews()) {
    const PlanTicks restored = TicksOf(copy, task);
    if (!now.HoldsTask(task)) {
      ++changes.plansAdded;
      changes.ticksGained += CountTicks(restored.ticked);
      continue;
    }
    const PlanTicks current = TicksOf(now, task);
    // The ticks of today's lessons carried onto the copy's rows: a tick both have stays.
    const std::vector<bool> carried =
        CarryTicks(MatchLessons(current.lessons, restored.lessons), current.ticked);
    std::int64_t staying = 0;
    for (size_t row = 0; row < restored.ticked.size(); ++row) staying += restored.ticked[row] && carried[row];
    // Example: with ticks on A and B now and on B and C in the copy, one tick stays, one is gained
    // and one is lost.
    changes.ticksGained += CountTicks(restored.ticked) - staying;
    changes.ticksLost += CountTicks(current.ticked) - staying;
  }
  for (const std::string_view task : now.TaskNameViews()) {
    if (copy.HoldsTask(task)) continue;
    ++changes.plansRemoved;
    changes.ticksLost += CountTicks(TicksOf(now, task).ticked);
  }
  return changes;
}

}  // namespace quorlin
