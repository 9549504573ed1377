#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "progress/plan.h"
#include "store/task_removal.h"
#include "store/task_store.h"

namespace quorlin {

// How far one task has come: its lessons and the distinct rows its completion list ticks.
struct TaskFigures {
  int lessons = 0;
  int done = 0;

  // The percentage rounded to tenths; a task without lessons has nothing left to do and gives 0.
  double Percent() const;
};

// The sums over every task.
struct OverallFigures {
  std::int64_t lessons = 0;
  std::int64_t done = 0;

  // The percentage rounded to tenths, every lesson weighing alike; no lessons at all give 0.
  double Percent() const;
};

// The plans of one task store: each operation takes the task's name, reads or writes the store once and
// returns values and outcomes.
class PlanBook {
 public:
  explicit PlanBook(TaskStore store) : store_(std::move(store)) {}

  const TaskStore& Store() const { return store_; }
  bool StoreExists() const;
  std::vector<Text> TaskNames() const;

  // The task's lessons and the rows its completion list ticks; a name that is no task has no lessons.
  Plan Load(std::string_view task) const;
  TaskFigures Figures(std::string_view task) const;
  OverallFigures Overall() const;

  // Stores the ticked rows as the task's completion list. Nothing to store without rows: true.
  bool SaveTicks(std::string_view task, const std::vector<bool>& ticked) const;
  // Gives the task these lessons and no ticks, in one change of the file.
  bool WriteNewPlan(std::string_view task, std::string_view lessonList) const;
  RemovalOutcome Remove(std::string_view task) const;

 private:
  TaskStore store_;
};

}  // namespace quorlin
