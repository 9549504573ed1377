#pragma once

#include <string_view>
#include <vector>

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

namespace quorlin {

class LessonListView;

// "保存并更新" and Ctrl+S: stores the ticks changed since the rows were loaded (`loaded`, with
// `loadedTicks`) and, once they were edited, the rows as edited, in one locked write (SaveChecklist).
// Once saved, `loaded` is the lesson list the store holds. True when saved.
bool SaveChecklistRows(MainView& view, Dialogs& dialogs, const PlanBook& book, std::string_view task,
                       const LessonListView& checklist, LessonListStamp& loaded,
                       const std::vector<bool>& loadedTicks);

}  // namespace quorlin
