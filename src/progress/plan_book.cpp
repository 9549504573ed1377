#include "progress/plan_book.h"

#include <charconv>

#include "progress/completed_rows.h"
#include "progress/percent.h"
#include "store/profile_cache.h"
#include "store/store_copy.h"

namespace quorlin {
namespace {

TaskFigures FiguresOf(const StoreContents& contents, std::string_view task) {
  // Lessons are only counted here, so their texts are never split out into a list.
  const int lessons = CountListElements(contents.LessonList(task), '|');
  return {lessons, CountCompletedRows(SplitList(contents.CompletionList(task), ','), lessons)};
}

// The ticked row numbers, ascending, joined by ",".
Text CompletionListOf(const std::vector<bool>& ticked) {
  Text list;
  for (size_t row = 0; row < ticked.size(); ++row) {
    if (!ticked[row]) continue;
    if (!list.empty()) list += ',';
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, row);
    list.append(digits, result.ptr);
  }
  return list;
}

}  // namespace

double TaskFigures::Percent() const { return lessons == 0 ? 0.0 : PercentOf(done, lessons); }

double OverallFigures::Percent() const { return lessons == 0 ? 0.0 : PercentOfSums(done, lessons); }

bool PlanBook::StoreExists() const { return TaskStore::Exists(store_.StorePath()); }

std::vector<Text> PlanBook::TaskNames() const { return store_.Read().TaskNames(); }

Plan PlanBook::Load(std::string_view task) const {
  const StoreContents contents = store_.Read();
  const std::string_view lessonList = contents.LessonList(task);
  Plan plan{Text(task), SplitList(lessonList, '|'), {}, StampOf(lessonList)};
  plan.ticked =
      CompletedRows(SplitList(contents.CompletionList(task), ','), static_cast<int>(plan.lessons.size()));
  return plan;
}

TaskFigures PlanBook::Figures(std::string_view task) const { return FiguresOf(store_.Read(), task); }

OverallFigures PlanBook::Overall() const {
  const StoreContents contents = store_.Read();
  OverallFigures sums;
  for (const Text& task : contents.TaskNames()) {
    const TaskFigures figures = FiguresOf(contents, task);
    sums.lessons += figures.lessons;
    sums.done += figures.done;
  }
  return sums;
}

bool PlanBook::HasTask(std::string_view task) const {
  const StoreContents contents = store_.Read();
  const std::string_view name = TrimBlanks(task);
  for (const Text& existing : contents.TaskNames()) {
    if (existing == name) return true;
  }
  return false;
}

SaveOutcome PlanBook::SaveTicks(std::string_view task, const TickChanges& changes) const {
  const std::vector<bool>& before = changes.before;
  const std::vector<bool>& after = changes.after;
  // With rows shown, the ticks are stored even when none is left, so a task can return to 0%.
  if (after.empty()) return {SaveStatus::Saved, {}};
  bool planChanged = false;
  std::vector<bool> merged;
  const EditResult result =
      store_.EditTask(task, [&](const StoreContents& now) -> std::optional<TaskStore::TaskValues> {
        if (StampOf(now.LessonList(task)) != changes.loaded) {
          planChanged = true;
          return std::nullopt;
        }
        merged = CompletedRows(SplitList(now.CompletionList(task), ','), static_cast<int>(after.size()));
        for (size_t row = 0; row < after.size(); ++row) {
          const bool was = row < before.size() && before[row];
          if (after[row] != was) merged[row] = after[row];
        }
        return TaskStore::TaskValues{{kCompletionListKey, CompletionListOf(merged)}};
      });
  if (planChanged) return {SaveStatus::PlanChanged, {}};
  if (result == EditResult::Failed) return {SaveStatus::Failed, {}};
  return {SaveStatus::Saved, std::move(merged)};
}

bool PlanBook::WriteNewPlan(std::string_view task, std::string_view lessonList,
                            const std::vector<bool>& ticked) const {
  return store_.WriteTask(task, lessonList, CompletionListOf(ticked));
}

PlanUpdatePreview PlanBook::PreviewUpdate(std::string_view task, std::string_view lessonList) const {
  const Plan current = Load(task);
  PlanUpdatePreview preview{current.lessons, current.ticked, SplitList(lessonList, '|'), {}};
  preview.match = MatchLessons(preview.oldLessons, preview.newLessons);
  return preview;
}

UpdateOutcome PlanBook::UpdateLessons(std::string_view task, std::string_view lessonList) const {
  UpdateOutcome outcome;
  const std::vector<Text> newLessons = SplitList(lessonList, '|');
  // Matched against the lessons as they are once the store is locked, not as a preview showed them.
  const EditResult result = store_.EditTask(task, [&](const StoreContents& now) {
    const std::vector<Text> oldLessons = SplitList(now.LessonList(task), '|');
    const std::vector<bool> oldTicked =
        CompletedRows(SplitList(now.CompletionList(task), ','), static_cast<int>(oldLessons.size()));
    const LessonMatch match = MatchLessons(oldLessons, newLessons);
    outcome.kept = match.kept;
    outcome.added = match.added;
    outcome.removed = static_cast<int>(match.removed.size());
    return std::optional(
        TaskStore::TaskValues{{kLessonListKey, Text(lessonList)},
                              {kCompletionListKey, CompletionListOf(CarryTicks(match, oldTicked))}});
  });
  outcome.written = result != EditResult::Failed;
  return outcome;
}

RemovalOutcome PlanBook::Remove(std::string_view task) const {
  if (!HasTask(task)) return RemovalOutcome::NotFound;
  // The whole store as it was is kept beside it first; without that copy nothing is removed.
  if (!KeepCopyOfStore(store_.StorePath(), u8"删除前")) return RemovalOutcome::WriteFailed;
  return RemoveTaskWithOutcome(store_.StorePath(), task);
}

std::vector<BackupSummary> PlanBook::Backups() const {
  std::vector<BackupSummary> summaries;
  for (BackupCopy& copy : ListBackupCopies(store_.StorePath())) {
    const PlanBook copyBook{TaskStore(copy.path)};
    StoreReadSnapshot snapshot;  // the names and the sums come from one reading of the copy
    const int plans = static_cast<int>(copyBook.TaskNames().size());
    const std::int64_t done = copyBook.Overall().done;
    summaries.push_back({std::move(copy), plans, done});
  }
  return summaries;
}

RestoreOutcome PlanBook::Restore(const std::filesystem::path& copy) const {
  const LoadedProfile restored = LoadFromDisk(copy);
  if (restored.state != StoreState::Ready) return RestoreOutcome::Unreadable;
  if (StoreExists() && !KeepCopyOfStore(store_.StorePath(), u8"恢复前")) return RestoreOutcome::Failed;
  const EditResult result = EditStoreFile(store_.StorePath(), [&](const LoadedProfile& current) {
    return Splices{{0, current.document->Bytes().size(), Text(restored.document->Bytes())}};
  });
  return result == EditResult::Failed ? RestoreOutcome::Failed : RestoreOutcome::Restored;
}

}  // namespace quorlin
