#pragma once

#include <string_view>

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"

namespace quorlin {

// Handler of the delete window's 按钮1 "确定" for the chosen task: asks first, naming the task and how
// many of its lessons are done, then removes it (the store kept beside it) and tells the outcome. Only a
// real removal ends the program.
struct Deletion {
  bool removed = false;
  WriteNotes notes;  // what the removal's write met, for the log
};
Deletion DeleteTask(Dialogs& dialogs, const PlanBook& book, std::string_view task);

}  // namespace quorlin
