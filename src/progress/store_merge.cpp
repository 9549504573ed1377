#include "progress/store_merge.h"

#include <algorithm>
#include <unordered_map>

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
  const std::string_view times = contents.ReadValue(task, kTickTimesKey);
  side.tickChangedAt = ParseTickTimes(times, side.ticked);
  side.keepsTimes = !times.empty();
  return side;
}

// A plan only one side has, under a name the base lacks, whose lesson list is that of a plan the other
// side alone has under the name the base gives it: renamed since the base. That base name, or nothing.
std::optional<std::string_view> RenamedFrom(const StoreContents& base, const StoreContents& renamed,
                                            std::string_view name, const StoreContents& other) {
  if (base.HoldsTask(name) || other.HoldsTask(name)) return std::nullopt;
  const std::string_view lessons = renamed.ReadLessonList(name);
  for (const std::string_view candidate : other.TaskNameViews()) {
    if (renamed.HoldsTask(candidate) || !base.HoldsTask(candidate)) continue;
    if (other.ReadLessonList(candidate) == lessons) return candidate;
  }
  return std::nullopt;
}

std::optional<PlanSide> BaseSideOf(const StoreContents* base, std::string_view task) {
  if (!base) return std::nullopt;
  const std::optional<std::string_view> name = base->StoredName(task);
  if (!name) return std::nullopt;
  return SideOf(*base, *name);
}

// The target days of a plan both versions hold: the other side's is taken when only it changed since the
// base; when both changed (or no base tells), ours stays and theirs is noted as left out.
void MergeTargets(const StoreContents* base, const StoreContents& ours, std::string_view oursName,
                  const StoreContents& theirs, std::string_view theirsName, PlanMergeNote& note) {
  const std::string_view oursTarget = ours.ReadValue(oursName, kTargetDateKey);
  const std::string_view theirsTarget = theirs.ReadValue(theirsName, kTargetDateKey);
  if (oursTarget == theirsTarget) return;
  const std::optional<std::string_view> baseName = base ? base->StoredName(oursName) : std::nullopt;
  if (baseName && base->ReadValue(*baseName, kTargetDateKey) == oursTarget) {
    note.targetTaken = Text(theirsTarget);
    note.writes = true;
  } else {
    note.targetLeftOut = Text(theirsTarget);
  }
}

// A plan both versions hold: merged row by row.
// `baseName` is the plan's name in the base, which one side may have renamed since.
std::optional<PlanMergeNote> MergeShared(const StoreContents* base, std::string_view baseName,
                                         const StoreContents& ours, std::string_view oursName,
                                         const StoreContents& theirs, std::string_view theirsName) {
  const PlanSide oursSide = SideOf(ours, oursName);
  const PlanSide theirsSide = SideOf(theirs, theirsName);
  PlanMergeNote note{Text(oursName), PlanFate::Merged, {}, {}, {}, false, {}, {}, {}};
  MergeTargets(base, ours, oursName, theirs, theirsName, note);
  const bool targetsDiffer = note.targetTaken || note.targetLeftOut;
  // Times alone that differ are no change worth a write.
  if (SameProgress(oursSide, theirsSide) && !targetsDiffer) return std::nullopt;
  note.merged = MergePlan(BaseSideOf(base, baseName), oursSide, theirsSide);
  note.writes = note.writes || !SameProgress(note.merged.plan, oursSide);
  if (!note.writes && note.merged.differences.empty() && !targetsDiffer) return std::nullopt;
  if (note.merged.plan.lessons != oursSide.lessons) note.lessonList = Text(theirs.ReadLessonList(theirsName));
  return note;
}

// The changes a merge makes, in the order they were found: several insertions at one place (keys added to
// one section, sections added at the end) become one, in that order.
class MergeChanges {
 public:
  explicit MergeChanges(size_t fileSize) : fileSize_(fileSize) {}

  void Add(Splice splice) {
    if (splice.erase != 0) {
      changes_.push_back(std::move(splice));
      return;
    }
    const auto [at, added] = insertions_.try_emplace(splice.at, changes_.size());
    if (added) {
      changes_.push_back(std::move(splice));
      return;
    }
    std::string& insert = changes_[at->second].insert;
    // Only the first insertion at the file's end needs the break that closes a last line left open.
    if (splice.at == fileSize_ && splice.insert.starts_with("\r\n") && insert.ends_with("\r\n"))
      splice.insert.erase(0, 2);
    insert += splice.insert;
  }

  // In file order; an insertion before a cut that begins at the same place.
  Splices Sorted() && {
    std::stable_sort(changes_.begin(), changes_.end(), [](const Splice& a, const Splice& b) {
      return a.at != b.at ? a.at < b.at : (a.erase == 0 && b.erase != 0);
    });
    return std::move(changes_);
  }

 private:
  size_t fileSize_;
  Splices changes_;
  std::unordered_map<size_t, size_t> insertions_;  // where each insertion's place has its change
};

}  // namespace

bool StoreMerge::Writes() const {
  return std::any_of(plans.begin(), plans.end(), [](const PlanMergeNote& note) { return note.writes; });
}

StoreMerge MergeStores(const StoreContents* base, const StoreContents& ours, const StoreContents& theirs) {
  StoreMerge merge;
  merge.hasBase = base != nullptr;
  // Plans renamed on one side since the base, by our name: the name theirs has for the plan.
  std::unordered_map<std::string_view, std::string_view> renamedHere;
  std::unordered_map<std::string_view, std::string_view> renamedThere;
  std::vector<std::string_view> theirsPaired;
  if (base) {
    for (const std::string_view name : ours.TaskNameViews()) {
      if (const std::optional<std::string_view> old = RenamedFrom(*base, ours, name, theirs)) {
        renamedHere.emplace(name, *old);
        theirsPaired.push_back(*old);
      }
    }
    for (const std::string_view name : theirs.TaskNameViews()) {
      if (const std::optional<std::string_view> old = RenamedFrom(*base, theirs, name, ours)) {
        renamedThere.emplace(*old, name);
        theirsPaired.push_back(name);
      }
    }
  }
  for (const std::string_view name : ours.TaskNameViews()) {
    if (const std::optional<std::string_view> theirsName = theirs.StoredName(name)) {
      if (std::optional<PlanMergeNote> note = MergeShared(base, name, ours, name, theirs, *theirsName))
        merge.plans.push_back(std::move(*note));
      continue;
    }
    if (const auto here = renamedHere.find(name); here != renamedHere.end()) {
      if (std::optional<PlanMergeNote> note =
              MergeShared(base, here->second, ours, name, theirs, here->second))
        merge.plans.push_back(std::move(*note));
      continue;
    }
    if (const auto there = renamedThere.find(name); there != renamedThere.end()) {
      std::optional<PlanMergeNote> note = MergeShared(base, name, ours, name, theirs, there->second);
      if (!note) {
        note = PlanMergeNote{Text(name), PlanFate::Merged, {}, {}, {}, false, {}, {}, {}};
        note->merged.plan = SideOf(ours, name);
      }
      note->renamedTo = Text(there->second);
      note->writes = true;
      merge.plans.push_back(std::move(*note));
      continue;
    }
    // Only ours has it: new here, or deleted there since the base.
    PlanMergeNote note{Text(name), PlanFate::Kept, {}, {}, {}, false, {}, {}, {}};
    if (const std::optional<PlanSide> baseSide = BaseSideOf(base, name)) {
      const bool changedHere = !SameProgress(*baseSide, SideOf(ours, name));
      note.fate = changedHere ? PlanFate::KeptDeletedThere : PlanFate::Removed;
      note.writes = !changedHere;
    }
    merge.plans.push_back(std::move(note));
  }
  for (const std::string_view name : theirs.TaskNameViews()) {
    if (ours.HoldsTask(name) ||
        std::find(theirsPaired.begin(), theirsPaired.end(), name) != theirsPaired.end())
      continue;
    // Only theirs has it: new there, or deleted here since the base.
    PlanMergeNote note{Text(name),
                       PlanFate::Added,
                       {},
                       Text(theirs.ReadLessonList(name)),
                       Text(theirs.ReadValue(name, kTargetDateKey)),
                       true,
                       {},
                       {},
                       {}};
    note.merged.plan = SideOf(theirs, name);
    note.merged.ticksAdded =
        static_cast<int>(std::count(note.merged.plan.ticked.begin(), note.merged.plan.ticked.end(), true));
    if (const std::optional<PlanSide> baseSide = BaseSideOf(base, name)) {
      const bool changedThere = !SameProgress(*baseSide, note.merged.plan);
      note.fate = changedThere ? PlanFate::AddedDeletedHere : PlanFate::StaysDeleted;
      note.writes = changedThere;
    }
    merge.plans.push_back(std::move(note));
  }
  return merge;
}

Splices StoreMergeSplices(const ProfileDocument& document, const StoreMerge& merge) {
  MergeChanges changes(document.Bytes().size());
  for (const PlanMergeNote& note : merge.plans) {
    if (!note.writes) continue;
    const std::string_view name = TrimBlanks(note.name);
    if (note.fate == PlanFate::Removed) {
      for (Splice& cut : document.RemoveSections(name)) changes.Add(std::move(cut));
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
    const Text times = TickTimesValue(plan.ticked, plan.tickChangedAt);
    if (!times.empty() || !document.FindValue(name, kTickTimesKey).value_or(std::string_view()).empty())
      values.emplace_back(kTickTimesKey, times);
    if (!note.target.empty()) values.emplace_back(kTargetDateKey, note.target);
    if (note.targetTaken) values.emplace_back(kTargetDateKey, *note.targetTaken);
    if (!document.SpellingOf(name)) {
      // A new section: one insertion at the end of the file.
      if (std::optional<Splice> section = document.SetValues(name, values)) changes.Add(std::move(*section));
      continue;
    }
    // Each key of a section that is there is changed where it stands, against this one parse.
    for (const auto& [key, value] : values) {
      if (std::optional<Splice> change = document.SetValue(name, key, value)) changes.Add(std::move(*change));
    }
    if (note.renamedTo) {
      for (Splice& rename : document.RenameSections(name, *note.renamedTo)) changes.Add(std::move(rename));
    }
  }
  return std::move(changes).Sorted();
}

std::string ApplyStoreMerge(std::string_view ours, const StoreMerge& merge) {
  const ProfileDocument document{std::string(ours)};
  std::string bytes;
  size_t kept = 0;
  for (const Splice& change : StoreMergeSplices(document, merge)) {
    bytes.append(ours.substr(kept, change.at - kept)).append(change.insert);
    kept = change.at + change.erase;
  }
  return bytes.append(ours.substr(kept));
}

}  // namespace quorlin
