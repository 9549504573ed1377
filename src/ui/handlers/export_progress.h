#pragma once

#include <filesystem>
#include <string_view>

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// Ctrl+E: writes the task's lessons and ticks as the store holds them (every task's, when `task` is
// empty) to a file the person chooses: Markdown, or CSV for a name ending in ".csv". `folder` is where the
// save dialog opens, and becomes the folder of the file chosen.
void ExportProgress(MainView& view, Dialogs& dialogs, const PlanBook& book, std::string_view task,
                    std::filesystem::path& folder);

}  // namespace quorlin
