#pragma once

#include <optional>
#include <string_view>

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// Shift+F2: asks the shown plan's new name and gives it, at once and logged. A refused name is said in a
// message and changes nothing. The new name once the store holds it, else nothing.
std::optional<Text> RenamePlan(MainView& view, Dialogs& dialogs, const PlanBook& book, std::string_view task);

}  // namespace quorlin
