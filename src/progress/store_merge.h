#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/plan_merge.h"
#include "store/profile/profile_document.h"
#include "store/task_store.h"

namespace quorlin {

// What merging two versions of a store does to one plan.
enum class PlanFate {
  Merged,            // in both: their ticks are merged
  Added,             // only in theirs and new there: added
  Kept,              // only in ours and new here: stays
  KeptDeletedThere,  // deleted in theirs since the base but changed here since: stays
  AddedDeletedHere,  // deleted in ours since the base but changed there since: added back
  Removed,           // deleted in theirs, unchanged here since the base: removed
  StaysDeleted,      // deleted in ours, unchanged there since the base: not added back
};

struct PlanMergeNote {
  Text name;  // as the store spells it (as theirs does, for a plan only they have)
  PlanFate fate = PlanFate::Merged;
  MergedPlan merged;               // the plan as it is written, for the fates that write it
  std::optional<Text> lessonList;  // the lesson list as written, when it is not ours
  Text target;                     // its target day, for a plan added
  bool writes = false;
  // For a plan in both whose target day differs: the other side's day when the merge takes it (only
  // there was it changed since the base), else the other side's day that is left out (ours is kept).
  std::optional<Text> targetTaken;
  std::optional<Text> targetLeftOut;
  // The name the other side gave the plan since the base, which the merge gives it too.
  std::optional<Text> renamedTo;
};

// Every plan that differs between the two versions, ours first in our order, then theirs.
struct StoreMerge {
  bool hasBase = false;
  std::vector<PlanMergeNote> plans;

  bool Writes() const;
};

// Merges the store `theirs` into `ours`, three-way over `base` when there is one: see MergePlan for each
// plan in both; a plan one side deleted since the base goes unless the other side changed it since. A plan
// one side renamed since the base (a name only it has, the base's name only the other has, the same
// lesson list on both sides) is one plan in both, merged under its new name.
// Without a base no plan is taken to be deleted: a plan only one side has stays or is added.
StoreMerge MergeStores(const StoreContents* base, const StoreContents& ours, const StoreContents& theirs);

// The changes that write the merge into the store `ours`, in file order, found in one pass over its parse.
// Lines and keys not touched stay as they were.
Splices StoreMergeSplices(const ProfileDocument& ours, const StoreMerge& merge);

// The store's bytes (`ours`, as Text) once the merge is written into them.
std::string ApplyStoreMerge(std::string_view ours, const StoreMerge& merge);

}  // namespace quorlin
