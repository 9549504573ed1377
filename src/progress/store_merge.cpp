#include "progress/store_merge.h"

#include <algorithm>

#include "progress/completed_rows.h"
#include "progress/done_dates.h"
#include "store/profile/profile_document.h"

namespace quorlin {
namespace {

PlanSide SideOf(const StoreContents& contents, std::string_view task) {
  PlanSide side;
  side.lessons = SplitList(contents.ReadLessonList(task), '|');
  const std::vector<Text> completion = SplitList(contents.ReadCompletionList(task), ',');
  const int rows = static_cast<int>(side.lessons.size());
  side.ticked = CompletedRows(completion, rows);
  side.doneOn = DoneDaysOfRows(completion, contents.ReadValue(task, kDoneDatesKey), rows);
  return side;
}

std::optional<PlanSide> BaseSideOf(const StoreContents* base, std::string_view task) {
  if (!base) return std::nullopt;
  const std::optional<std::string_view> name = base->StoredName(task);
  if (!name) return std::nullopt;
  return SideOf(*base, *name);
}

// A plan both versions hold: merged row by row.
std::optional<PlanMergeNote> MergeShared(const StoreContents* base, const StoreContents& ours,
                                         std::string_view oursName, const StoreContents& theirs,
                                         std::string_view theirsName) {
  const PlanSide oursSide = SideOf(ours, oursName);
  const PlanSide theirsSide = SideOf(theirs, theirsName);
  if (oursSide == theirsSide) return std::nullopt;
  PlanMergeNote note{Text(oursName), PlanFate::Merged, {}, {}, {}, false};
  note.merged = MergePlan(BaseSideOf(base, oursName), oursSide, theirsSide);
  note.writes = note.merged.plan != oursSide;
  if (!note.writes && note.merged.differences.empty()) return std::nullopt;
  if (note.merged.plan.lessons != oursSide.lessons) note.lessonList = Text(theirs.ReadLessonList(theirsName));
  return note;
}

}  // namespace

bool StoreMerge::Writes() const {
  return std::any_of(plans.begin(), plans.end(), [](const PlanMergeNote& note) { return note.writes; });
}

StoreMerge MergeStores(const StoreContents* base, const StoreContents& ours, const StoreContents& theirs) {
  StoreMerge merge;
  merge.hasBase = base != nullptr;
  for (const std::string_view name : ours.TaskNameViews()) {
    if (const std::optional<std::string_view> theirsName = theirs.StoredName(name)) {
      if (std::optional<PlanMergeNote> note = MergeShared(base, ours, name, theirs, *theirsName))
        merge.plans.push_back(std::move(*note));
      continue;
    }
    // Only ours has it: new here, or deleted there since the base.
    PlanMergeNote note{Text(name), PlanFate::Kept, {}, {}, {}, false};
    if (const std::optional<PlanSide> baseSide = BaseSideOf(base, name)) {
      const bool changedHere = *baseSide != SideOf(ours, name);
      note.fate = changedHere ? PlanFate::KeptDeletedThere : PlanFate::Removed;
      note.writes = !changedHere;
    }
    merge.plans.push_back(std::move(note));
  }
  for (const std::string_view name : theirs.TaskNameViews()) {
    if (ours.HoldsTask(name)) continue;
    // Only theirs has it: new there, or deleted here since the base.
    PlanMergeNote note{Text(name),
                       PlanFate::Added,
                       {},
                       Text(theirs.ReadLessonList(name)),
                       Text(theirs.ReadValue(name, kTargetDateKey)),
                       true};
    note.merged.plan = SideOf(theirs, name);
    note.merged.ticksAdded =
        static_cast<int>(std::count(note.merged.plan.ticked.begin(), note.merged.plan.ticked.end(), true));
    if (const std::optional<PlanSide> baseSide = BaseSideOf(base, name)) {
      const bool changedThere = *baseSide != note.merged.plan;
      note.fate = changedThere ? PlanFate::AddedDeletedHere : PlanFate::StaysDeleted;
      note.writes = changedThere;
    }
    merge.plans.push_back(std::move(note));
  }
  return merge;
}

std::string ApplyStoreMerge(std::string_view ours, const StoreMerge& merge) {
  std::string bytes(ours);
  for (const PlanMergeNote& note : merge.plans) {
    if (!note.writes) continue;
    const ProfileDocument document(bytes);
    const std::string_view name = TrimBlanks(note.name);
    if (note.fate == PlanFate::Removed) {
      const Splices cuts = document.RemoveSections(name);
      std::string cut = bytes;
      for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) cut = ApplySplice(cut, *it);
      bytes = std::move(cut);
      continue;
    }
    const PlanSide& plan = note.merged.plan;
    const Text completion = CompletionListOf(plan.ticked);
    const Text dates = DateListOf(plan.ticked, plan.doneOn);
    std::vector<std::pair<std::string_view, std::string_view>> values;
    if (note.lessonList) values.emplace_back(kLessonListKey, *note.lessonList);
    values.emplace_back(kCompletionListKey, completion);
    const std::string_view storedDates = document.FindValue(name, kDoneDatesKey).value_or(std::string_view());
    if (WritesDateList(storedDates, plan.ticked, plan.doneOn)) values.emplace_back(kDoneDatesKey, dates);
    if (!note.target.empty()) values.emplace_back(kTargetDateKey, note.target);
    if (const std::optional<Splice> change = document.SetValues(name, values))
      bytes = ApplySplice(bytes, *change);
  }
  return bytes;
}

}  // namespace quorlin
