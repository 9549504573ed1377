#pragma once

#include <filesystem>
#include <vector>

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// The conflict copies a run leaves alone for now.
struct ConflictOffers {
  std::vector<std::filesystem::path> putOff;   // put off (暂不) or unreadable: not asked again in this run
  std::vector<std::filesystem::path> waiting;  // refused as busy: asked again once the store changes
};

// At start-up and whenever the main window becomes active again: offers to merge each conflict copy a
// sync tool left beside the store, one after the other, except those put off or waiting. A copy that
// changed while it was shown is shown again. Logs what was merged. True when the store changed.
bool OfferConflictMerges(MainView& view, Dialogs& dialogs, const PlanBook& book, ConflictOffers& offers);

}  // namespace quorlin
