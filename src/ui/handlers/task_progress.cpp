/*
 * Logs a task's lesson and done counts and shows its percentage. The overload taking the book
 * counts the figures first and then defers to the other.
 */
#include "ui/handlers/task_progress.h"

#include <string>

#include "progress/percent.h"
#include "ui/texts/messages.h"

namespace quorlin {

double ShowTaskProgress(MainView& view, const PlanBook& book, std::string_view task) {
  return ShowTaskProgress(view, task, book.Figures(task));
}

double ShowTaskProgress(MainView& view, std::string_view task, const TaskFigures& figures) {
  const double percent = figures.Percent();

  // The line is built as: leading text, task name, lesson count, done count, then CRLF.
  Text line;
  line += texts::kReadingTaskBefore;
  line += task;
  line += texts::kReadingTaskLessons;
  line += std::to_string(figures.lessons);
  line += texts::kReadingTaskDone;
  line += std::to_string(figures.done);
  line += "\r\n";
  view.AppendLog(line);

  view.SetPercentLabel(PercentText(percent) + "%");
  return percent;
}

}  // namespace quorlin
