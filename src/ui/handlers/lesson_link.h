#pragma once

#include <string_view>

#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// Opens a lesson's address in the system's browser when it is an http or https one; any other is refused
// with a log line that shows it.
void OpenLessonLink(MainView& view, Dialogs& dialogs, std::string_view address);

}  // namespace quorlin
