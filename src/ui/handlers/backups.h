#pragma once

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// After a write: when the day's copy of the store could not be made, says so in the log.
void ReportBackupFailure(MainView& view, const WriteNotes& notes);
// Right after a write: both of what it met, the unguarded folder (once) and the failed copy.
void ReportWriteNotes(MainView& view, const WriteNotes& notes);

// Replaces the store by a daily copy once the person has confirmed it; the store as it was is kept beside
// it first. Logs the outcome; true when the store now holds the copy.
bool RestoreBackup(MainView& view, Dialogs& dialogs, const PlanBook& book, const BackupSummary& backup);

}  // namespace quorlin
