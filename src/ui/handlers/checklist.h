#pragma once

#include <string_view>

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// Handler of 组合框1's chosen-item event for the chosen task: fills the checklist and refreshes every
// display.
void ChooseTask(MainView& view, const PlanBook& book, std::string_view task);

// Rebuilds the checklist's rows and ticks from the task's plan as the store holds it.
void FillChecklist(MainView& view, Plan plan);

// Handler of 按钮5 "保存并更新" for the chosen task and the ticks changed since its rows were loaded:
// stores them and refreshes every display. When the task's lessons changed meanwhile nothing is stored:
// a message says so and the task is loaded afresh. True when the ticks are stored.
bool SaveChecklist(MainView& view, Dialogs& dialogs, const PlanBook& book, std::string_view task,
                   const TickChanges& changes);

}  // namespace quorlin
