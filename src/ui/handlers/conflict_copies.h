#pragma once

#include <filesystem>
#include <vector>

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// At start-up and whenever the main window becomes active again: offers to merge each conflict copy a
// sync tool left beside the store, one after the other, except those put off (`putOff`, which a 暂不
// joins) in this run. Logs what was merged. True when the store changed.
bool OfferConflictMerges(MainView& view, Dialogs& dialogs, const PlanBook& book,
                         std::vector<std::filesystem::path>& putOff);

}  // namespace quorlin
