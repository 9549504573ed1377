#include "progress/plan_book.h"

#include <charconv>

#include "progress/completed_rows.h"
#include "progress/percent.h"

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
  Plan plan{Text(task), SplitList(contents.LessonList(task), '|'), {}};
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

bool PlanBook::SaveTicks(std::string_view task, const std::vector<bool>& ticked) const {
  // With rows shown, the ticks are stored even when none is left, so a task can return to 0%.
  if (ticked.empty()) return true;
  return store_.WriteCompletionList(task, CompletionListOf(ticked));
}

bool PlanBook::WriteNewPlan(std::string_view task, std::string_view lessonList) const {
  return store_.WriteTask(task, lessonList, "");
}

RemovalOutcome PlanBook::Remove(std::string_view task) const {
  return RemoveTaskWithOutcome(store_.StorePath(), task);
}

}  // namespace quorlin
