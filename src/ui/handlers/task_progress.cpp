#include "ui/handlers/task_progress.h"

#include <string>

#include "progress/percent.h"

namespace quorlin {

double ShowTaskProgress(MainView& view, const PlanBook& book, std::string_view task) {
  return ShowTaskProgress(view, task, book.Figures(task));
}

double ShowTaskProgress(MainView& view, std::string_view task, const TaskFigures& figures) {
  const double percent = figures.Percent();

  Text line;
  // "\r\n正在读取：《"
  line += "\r\n\xD5\xFD\xD4\xDA\xB6\xC1\xC8\xA1\xA3\xBA\xA1\xB6";
  line += task;
  // "》 共:"
  line += "\xA1\xB7 \xB9\xB2:";
  line += std::to_string(figures.lessons);
  // " 已完成"
  line += " \xD2\xD1\xCD\xEA\xB3\xC9";
  line += std::to_string(figures.done);
  line += "\r\n";
  view.AppendLog(line);

  view.SetPercentLabel(PercentText(percent) + "%");
  return percent;
}

}  // namespace quorlin
