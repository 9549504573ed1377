#include "progress/plan_book.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "progress/completed_rows.h"
#include "progress/done_dates.h"
#include "progress/percent.h"
#include "progress/plan_rows.h"
#include "store/profile/profile_cache.h"
#include "store/profile/profile_document.h"
#include "store/store_copy.h"
#include "store/store_replacement.h"
#include "store/text/store_encoding.h"

namespace quorlin {
namespace {

TaskFigures FiguresOf(std::string_view lessonList, std::string_view completionList) {
  // Lessons are only counted here, so their texts are never split out into a list.
  const int lessons = CountListElements(lessonList, '|');
  return {lessons, CountCompletedRows(completionList, lessons)};
}

TaskFigures FiguresOf(const StoreContents& contents, std::string_view task) {
  return FiguresOf(contents.ReadLessonList(task), contents.ReadCompletionList(task));
}

// The rows of a lesson list. They share the store's bytes when the list is most of them, and copy a list
// that is a small part of a store of many tasks, so that a few lessons never keep a whole store alive
// after it changed.
LessonRows RowsOf(const StoreContents& contents, std::string_view lessonList) {
  const std::shared_ptr<const ProfileDocument>& document = contents.Document();
  if (lessonList.size() >= document->Bytes().size() / 2) return LessonRows(lessonList, document);
  auto copy = std::make_shared<const std::string>(lessonList);
  return LessonRows(*copy, copy);
}

OverallFigures OverallOf(const StoreContents& contents) {
  OverallFigures sums;
  contents.ForEachTaskLists([&](std::string_view lessons, std::string_view completion) {
    const TaskFigures figures = FiguresOf(lessons, completion);
    sums.lessons += figures.lessons;
    sums.done += figures.done;
  });
  return sums;
}

// The sums over the store `now` once the task has the figures `task` in place of what it has now.
OverallFigures OverallWith(const StoreContents& now, std::string_view task, const TaskFigures& figures) {
  OverallFigures sums = OverallOf(now);
  if (now.HoldsTask(task)) {
    const TaskFigures old = FiguresOf(now, task);
    sums.lessons -= old.lessons;
    sums.done -= old.done;
  }
  sums.lessons += figures.lessons;
  sums.done += figures.done;
  return sums;
}

// The date list goes with the completion list whenever it has something to say or something to replace.
void AddDateList(TaskStore::TaskValues& values, std::string_view stored, const std::vector<bool>& ticked,
                 const std::vector<std::optional<Day>>& doneOn) {
  if (WritesDateList(stored, ticked, doneOn)) values.emplace_back(kDoneDatesKey, DateListOf(ticked, doneOn));
}

// The tick times go with the completion list whenever they have something to say or something to replace.
void AddTickTimes(TaskStore::TaskValues& values, std::string_view stored, const std::vector<bool>& ticked,
                  const TickTimes& times) {
  Text value = TickTimesValue(ticked, times);
  if (!value.empty() || !stored.empty()) values.emplace_back(kTickTimesKey, std::move(value));
}

// Ticks, days and tick times by stored row, made the same by edited row.
void FollowEdits(const EditedRows& edited, std::vector<bool>& ticked, std::vector<std::optional<Day>>& doneOn,
                 TickTimes& times) {
  Plan rows;
  rows.lessons = LessonRows(std::vector<Text>(ticked.size()));
  rows.ticked = std::move(ticked);
  rows.doneOn = std::move(doneOn);
  rows.tickChangedAt = std::move(times);
  // Rows that were only renamed are where they were loaded.
  RowOrigins from = edited.loadedRows;
  if (from.empty()) from = WithNewRows(rows.ticked.size(), 0, 0);
  FollowRows(rows, from);
  ticked = std::move(rows.ticked);
  doneOn = std::move(rows.doneOn);
  times = std::move(rows.tickChangedAt);
}

// The lesson list, chapters and links of edited rows; a key the task had is emptied rather than left.
void AddEditedRows(TaskStore::TaskValues& values, const StoreContents& now, std::string_view task,
                   const EditedRows& edited) {
  values.emplace_back(kLessonListKey, LessonListOf(edited.lessons));
  Text chapters = ChapterListValue(edited.outline.chapters);
  if (!chapters.empty() || !now.ReadValue(task, kChapterListKey).empty())
    values.emplace_back(kChapterListKey, std::move(chapters));
  Text links = LinkListValue(edited.outline.links);
  if (!links.empty() || !now.ReadValue(task, kLinkListKey).empty())
    values.emplace_back(kLinkListKey, std::move(links));
}

// The task's plan as the contents hold it; without `withDays` its doneOn and tickChangedAt stay empty.
Plan PlanOf(const StoreContents& contents, std::string_view task, bool withDays) {
  const std::string_view lessonList = contents.ReadLessonList(task);
  Plan plan{Text(task), RowsOf(contents, lessonList), {}, StampOf(lessonList), {}, {}, {}, {}};
  const std::string_view completion = contents.ReadCompletionList(task);
  const std::string_view dates = contents.ReadValue(task, kDoneDatesKey);
  const int rows = static_cast<int>(plan.lessons.size());
  // The completion list is read in place; it is split only to line it up with a date list, which a plan
  // never dated has not.
  plan.ticked = CompletedRows(completion, rows);
  if (withDays) {
    plan.doneOn = dates.empty() ? std::vector<std::optional<Day>>(static_cast<size_t>(rows))
                                : DoneDaysOfRows(SplitList(completion, ','), dates, rows);
    plan.tickChangedAt = ParseTickTimes(contents.ReadValue(task, kTickTimesKey), plan.ticked);
  }
  plan.target = ParseIsoDate(contents.ReadValue(task, kTargetDateKey));
  plan.outline.chapters = ParseChapterList(contents.ReadValue(task, kChapterListKey), rows);
  plan.outline.links = ParseLinkList(contents.ReadValue(task, kLinkListKey), rows);
  return plan;
}

}  // namespace

double TaskFigures::Percent() const { return lessons == 0 ? 0.0 : PercentOf(done, lessons); }

double OverallFigures::Percent() const { return lessons == 0 ? 0.0 : PercentOfSums(done, lessons); }

bool PlanBook::StoreExists() const { return TaskStore::Exists(store_.StorePath()); }

bool PlanBook::StoreIsUsable() const {
  return store_.State() == StoreState::Ready && !store_.Read().Document()->Bytes().empty();
}

std::vector<Text> PlanBook::TaskNames() const { return TaskStore::ListTaskNames(store_.StorePath()); }

Plan PlanBook::Load(std::string_view task) const { return PlanOf(store_.Read(), task, /*withDays=*/true); }

ChosenPlan PlanBook::Choose(std::string_view task) const {
  const StoreContents contents = store_.Read();
  ChosenPlan chosen{PlanOf(contents, task, /*withDays=*/false), {}, {}};
  // The rows CompletedRows ticks are the ones CountCompletedRows counts.
  const std::vector<bool>& ticked = chosen.plan.ticked;
  chosen.figures = {static_cast<int>(chosen.plan.lessons.size()),
                    static_cast<int>(std::count(ticked.begin(), ticked.end(), true))};
  chosen.overall = OverallOf(contents);
  return chosen;
}

std::vector<PlanDates> PlanBook::AllPlanDates() const {
  const StoreContents contents = store_.Read();
  std::vector<PlanDates> plans;
  const std::vector<std::string_view> tasks = contents.TaskNameViews();
  plans.reserve(tasks.size());
  for (const std::string_view task : tasks) {
    PlanDates& plan = plans.emplace_back();
    plan.name = task;
    plan.lessons = CountListElements(contents.ReadLessonList(task), '|');
    const std::string_view completion = contents.ReadCompletionList(task);
    plan.done = CountCompletedRows(completion, plan.lessons);
    plan.target = ParseIsoDate(contents.ReadValue(task, kTargetDateKey));
    const std::string_view dates = contents.ReadValue(task, kDoneDatesKey);
    if (dates.empty()) continue;
    for (const std::optional<Day>& day : DoneDaysOfRows(SplitList(completion, ','), dates, plan.lessons)) {
      if (day) plan.doneDays.push_back(*day);
    }
  }
  return plans;
}

int PlanBook::LessonsDoneOn(Day day) const {
  const StoreContents contents = store_.Read();
  const Text date = IsoDate(day);
  int count = 0;
  for (const std::string_view task : contents.TaskNameViews()) {
    // Only a date list that holds the day is lined up with its completion list.
    const std::string_view dates = contents.ReadValue(task, kDoneDatesKey);
    if (dates.find(date) == std::string_view::npos) continue;
    const int lessons = CountListElements(contents.ReadLessonList(task), '|');
    for (const std::optional<Day>& done :
         DoneDaysOfRows(SplitList(contents.ReadCompletionList(task), ','), dates, lessons)) {
      count += done == day;
    }
  }
  return count;
}

TaskFigures PlanBook::Figures(std::string_view task) const { return FiguresOf(store_.Read(), task); }

OverallFigures PlanBook::Overall() const { return OverallOf(store_.Read()); }

bool PlanBook::HasTask(std::string_view task) const { return store_.Read().HoldsTask(task); }

std::optional<Text> PlanBook::StoredTaskName(std::string_view task) const {
  const StoreContents contents = store_.Read();
  const std::optional<std::string_view> name = contents.StoredName(task);
  if (!name) return std::nullopt;
  return Text(*name);
}

std::optional<Text> PlanBook::RenamedFrom(std::string_view importedName) const {
  const StoreContents contents = store_.Read();
  for (const Text& task : contents.TaskNames()) {
    const std::string_view former = contents.ReadValue(task, kImportedNameKey);
    if (!former.empty() && EqualsIgnoringCase(TrimBlanks(former), TrimBlanks(importedName))) return task;
  }
  return std::nullopt;
}

SaveOutcome PlanBook::SaveTicks(std::string_view task, const TickChanges& changes) const {
  const std::vector<bool>& after = changes.after;
  // With rows shown, the ticks are stored even when none is left, so a task can return to 0%.
  if (after.empty()) {
    const StoreState state = store_.State();
    const bool writable = state == StoreState::Ready || state == StoreState::Missing;
    return {writable ? SaveStatus::Saved : SaveStatus::Failed, {}, {}};
  }
  bool planChanged = false;
  std::vector<bool> merged;
  const Day today = Today();
  const Moment saved = Now();
  const EditOutcome edit =
      store_.EditTask(task, [&](const StoreContents& now) -> std::optional<TaskStore::TaskValues> {
        if (StampOf(now.ReadLessonList(task)) != changes.loaded) {
          planChanged = true;
          return std::nullopt;
        }
        const std::vector<Text> completion = SplitList(now.ReadCompletionList(task), ',');
        const std::string_view storedDates = now.ReadValue(task, kDoneDatesKey);
        // With edits, the rows stored are those the rows were loaded from.
        const int storedRows = changes.edited ? CountListElements(now.ReadLessonList(task), '|')
                                              : static_cast<int>(after.size());
        merged = CompletedRows(completion, storedRows);
        std::vector<std::optional<Day>> doneOn = DoneDaysOfRows(completion, storedDates, storedRows);
        const std::string_view storedTimes = now.ReadValue(task, kTickTimesKey);
        TickTimes times = ParseTickTimes(storedTimes, merged);
        std::vector<bool> before = changes.before;
        if (changes.edited) {
          // The stored ticks, days and times, and the ticks the rows were loaded with, follow the rows as
          // edited.
          FollowEdits(*changes.edited, merged, doneOn, times);
          std::vector<std::optional<Day>> noDays;
          TickTimes noTimes;
          FollowEdits(*changes.edited, before, noDays, noTimes);
        }
        const std::vector<bool> stored = merged;
        std::vector<int> unticked;
        int newlyTicked = 0;
        for (size_t row = 0; row < after.size(); ++row) {
          const bool was = row < before.size() && before[row];
          // A lesson another instance has ticked already keeps the day it was done.
          if (after[row] == was || after[row] == merged[row]) continue;
          if (!after[row]) {
            doneOn[row].reset();
            unticked.push_back(static_cast<int>(row));
          } else {
            doneOn[row] = today;
            ++newlyTicked;
          }
          merged[row] = after[row];
        }
        // A ticked row the person gave a day was done on that day, whenever it was ticked.
        for (size_t row = 0; row < changes.givenDays.size() && row < after.size(); ++row) {
          if (!changes.givenDays[row] || !after[row]) continue;
          doneOn[row] = changes.givenDays[row];
          merged[row] = true;
        }
        TaskStore::TaskValues values{{kCompletionListKey, CompletionListOf(merged)}};
        if (changes.edited) {
          AddEditedRows(values, now, task, *changes.edited);
          // Dates that never lined up with the ticks are left as they are.
          if (DatesLineUp(completion, storedDates)) AddDateList(values, storedDates, merged, doneOn);
        } else if (DatesLineUp(completion, storedDates)) {
          AddDateList(values, storedDates, merged, doneOn);
        } else {
          values.emplace_back(kDoneDatesKey,
                              UnalignedDateListAfter(completion, storedDates, unticked, newlyTicked, today));
        }
        StampChangedTicks(stored, merged, saved, times);
        AddTickTimes(values, storedTimes, merged, times);
        return values;
      });
  if (planChanged) return {SaveStatus::PlanChanged, {}, edit.notes};
  if (edit.result == EditResult::Busy) return {SaveStatus::Busy, {}, edit.notes};
  if (edit.result == EditResult::Held) return {SaveStatus::Held, {}, edit.notes};
  if (!Succeeded(edit.result)) return {SaveStatus::Failed, {}, edit.notes};
  return {SaveStatus::Saved, std::move(merged), edit.notes};
}

EditOutcome PlanBook::WriteNewPlan(std::string_view task, std::string_view lessonList,
                                   const std::vector<bool>& ticked, OverallFigures* overall,
                                   const PlanOutline& outline,
                                   const std::vector<std::optional<Day>>& doneOn) const {
  const Text completion = CompletionListOf(ticked);
  const Text chapters = ChapterListValue(outline.chapters);
  const Text links = LinkListValue(outline.links);
  const bool dated =
      std::any_of(doneOn.begin(), doneOn.end(), [](const auto& day) { return day.has_value(); });
  const Text dates = dated ? DateListOf(ticked, doneOn) : Text();
  // The lessons the file ticks are ticked now.
  TickTimes tickTimes;
  StampChangedTicks({}, ticked, Now(), tickTimes);
  const Text times = TickTimesValue(ticked, tickTimes);
  // The lesson list, the largest thing an import writes, goes to the file without a copy of its own.
  return store_.EditTaskInPlace(task, [&](const StoreContents& now) {
    if (overall) *overall = OverallWith(now, task, FiguresOf(lessonList, completion));
    TaskStore::TaskValueViews values{{kLessonListKey, lessonList}, {kCompletionListKey, completion}};
    // A plan without them keeps the section the two keys every reader knows.
    if (dated) values.emplace_back(kDoneDatesKey, dates);
    if (!times.empty() || !now.ReadValue(task, kTickTimesKey).empty())
      values.emplace_back(kTickTimesKey, times);
    if (!chapters.empty()) values.emplace_back(kChapterListKey, chapters);
    if (!links.empty()) values.emplace_back(kLinkListKey, links);
    return std::optional(std::move(values));
  });
}

PlanUpdatePreview PlanBook::PreviewUpdate(std::string_view task, std::string_view lessonList,
                                          const std::vector<bool>& fileTicked,
                                          const PlanOutline& outline) const {
  const Plan current = Load(task);
  PlanUpdatePreview preview{current.lessons.Texts(), current.ticked, SplitList(lessonList, '|'), {}, {}};
  preview.match = MatchLessons(preview.oldLessons, preview.newLessons);
  if (!fileTicked.empty()) {
    preview.newTicked = fileTicked;
    preview.newTicked.resize(preview.newLessons.size());
  }
  preview.oldOutline = current.outline;
  preview.newOutline = outline;
  return preview;
}

UpdateOutcome PlanBook::UpdateLessons(std::string_view task, std::string_view lessonList,
                                      const std::vector<bool>& fileTicked, const PlanOutline& outline,
                                      const std::vector<std::optional<Day>>& fileDoneOn) const {
  const Day today = Today();
  const Moment updated = Now();
  UpdateOutcome outcome;
  const std::vector<Text> newLessons = SplitList(lessonList, '|');
  // Matched against the lessons as they are once the store is locked, not as a preview showed them.
  const EditOutcome edit = store_.EditTask(task, [&](const StoreContents& now) {
    const std::vector<Text> oldLessons = SplitList(now.ReadLessonList(task), '|');
    const std::vector<Text> completion = SplitList(now.ReadCompletionList(task), ',');
    const std::string_view storedDates = now.ReadValue(task, kDoneDatesKey);
    const int oldRows = static_cast<int>(oldLessons.size());
    const LessonMatch match = MatchLessons(oldLessons, newLessons);
    outcome.kept = match.kept;
    outcome.added = match.added;
    outcome.removed = static_cast<int>(match.removed.size());
    const std::vector<bool> oldTicked = CompletedRows(completion, oldRows);
    const std::string_view storedTimes = now.ReadValue(task, kTickTimesKey);
    std::vector<bool> ticked = CarryTicks(match, oldTicked);
    std::vector<std::optional<Day>> doneOn =
        CarryFacts(match, DoneDaysOfRows(completion, storedDates, oldRows));
    TickTimes times = CarryFacts(match, ParseTickTimes(storedTimes, oldTicked));
    for (size_t row = 0; row < fileTicked.size() && row < ticked.size(); ++row) {
      const std::optional<Day> fileDay = row < fileDoneOn.size() ? fileDoneOn[row] : std::nullopt;
      if (fileTicked[row] && fileDay && !doneOn[row]) doneOn[row] = fileDay;
      if (fileTicked[row] == ticked[row]) continue;
      ticked[row] = fileTicked[row];
      doneOn[row] = ticked[row] ? std::optional(fileDay.value_or(today)) : std::nullopt;
      times[row] = updated;
    }
    TaskStore::TaskValues values{{kLessonListKey, Text(lessonList)},
                                 {kCompletionListKey, CompletionListOf(ticked)}};
    // Dates that cannot be lined up with the ticks stay as they are rather than being lost.
    if (DatesLineUp(completion, storedDates)) AddDateList(values, storedDates, ticked, doneOn);
    // The times follow their lessons to their new rows.
    AddTickTimes(values, storedTimes, ticked, times);
    // Chapters and links follow the file; a key the plan had is emptied rather than left behind.
    const Text chapters = ChapterListValue(outline.chapters);
    if (!chapters.empty() || !now.ReadValue(task, kChapterListKey).empty())
      values.emplace_back(kChapterListKey, chapters);
    const Text links = LinkListValue(outline.links);
    if (!links.empty() || !now.ReadValue(task, kLinkListKey).empty())
      values.emplace_back(kLinkListKey, links);
    return std::optional(std::move(values));
  });
  outcome.result = edit.result;
  outcome.notes = edit.notes;
  return outcome;
}

TargetOutcome PlanBook::SetTarget(std::string_view task, std::optional<Day> target) const {
  bool found = true;
  const EditOutcome edit =
      store_.EditTask(task, [&](const StoreContents& now) -> std::optional<TaskStore::TaskValues> {
        found = now.HoldsTask(task);
        if (!found) return std::nullopt;
        return TaskStore::TaskValues{{kTargetDateKey, target ? IsoDate(*target) : Text()}};
      });
  return {found && Succeeded(edit.result), edit.notes};
}

Removal PlanBook::Remove(std::string_view task) const {
  if (!HasTask(task)) return {RemovalOutcome::NotFound, 0, {}};
  const std::filesystem::path path = store_.StorePath();
  return RemoveTask(path, task, [&](std::string_view original) {
    return KeepCopyOfStore(path, u8"删除前", original).has_value();
  });
}

Renaming PlanBook::Rename(std::string_view task, std::string_view newName) const {
  return RenameTask(store_.StorePath(), task, newName);
}

std::vector<BackupSummary> PlanBook::Backups() const {
  std::vector<BackupCopy> copies = ListBackupCopies(store_.StorePath());
  std::vector<BackupCopy> kept = ListKeptCopies(store_.StorePath());
  copies.insert(copies.end(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
  // Newest first; a daily copy whose time is not known counts as the first of its day.
  std::stable_sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
    return std::tie(a.date, a.time) > std::tie(b.date, b.time);
  });
  std::vector<BackupSummary> summaries;
  for (BackupCopy& copy : copies) {
    // Read once and let go: the copies may be as large as the store, and many.
    const StoreContents contents(LoadOnce(copy.path).document);
    const int plans = static_cast<int>(contents.TaskNameViews().size());
    const std::int64_t done = OverallOf(contents).done;
    summaries.push_back({std::move(copy), plans, done});
  }
  return summaries;
}

std::optional<RestoreChanges> PlanBook::PreviewRestore(const std::filesystem::path& copy) const {
  const LoadedProfile restored = LoadOnce(copy);
  if (restored.state != StoreState::Ready) return std::nullopt;
  return ChangesOfRestore(store_.Read(), StoreContents(restored.document));
}

Restoration PlanBook::Restore(const std::filesystem::path& copy) const {
  const LoadedProfile restored = LoadOnce(copy);
  if (restored.state != StoreState::Ready) return {RestoreOutcome::Unreadable, {}};
  // The copy goes back as it is on disk, in its own encoding.
  std::optional<std::string> encoded;
  if (restored.encoding != StoreEncoding::Gbk) {
    encoded = EncodeStoreFile(restored.document->Bytes(), restored.encoding);
    if (!encoded) return {RestoreOutcome::Unreadable, {}};
  }
  const std::string_view bytes = encoded ? std::string_view(*encoded) : restored.document->Bytes();
  const EditOutcome edit = ReplaceWholeStore(store_.StorePath(), bytes, u8"恢复前");
  switch (edit.result) {
    case EditResult::Written:
    case EditResult::Unchanged:
      return {RestoreOutcome::Restored, edit.notes};
    case EditResult::Busy:
      return {RestoreOutcome::Busy, edit.notes};
    case EditResult::Failed:
    case EditResult::Held:
      break;
  }
  return {RestoreOutcome::Failed, edit.notes};
}

}  // namespace quorlin
