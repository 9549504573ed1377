#pragma once

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

namespace quorlin {

// After a write: when the day's copy of the store could not be made, says so in the log.
void ReportBackupFailure(MainView& view, const WriteNotes& notes);
// Right after a write: both of what it met, the unguarded folder (once) and the failed copy.
void ReportWriteNotes(MainView& view, const WriteNotes& notes);

// A copy of the store as a person tells it apart: when it was made ("2026-12-14 09:30:05", the day alone
// when the time is not known) and what it holds ("当天第一次保存前", "恢复前", "删除前").
Text CopyTimeText(const BackupCopy& copy);
Text CopyKindText(CopyKind kind);
// What a restore would change, for its question: "\r\n恢复后：增加 1 个计划，少勾选 2 课。".
Text RestoreChangesText(const RestoreChanges& changes);

// Replaces the store by a daily copy once the person has confirmed it (the question names the copy and
// what the restore would change); the store as it was is kept beside it first. Logs the outcome; true when
// the store now holds the copy.
bool RestoreBackup(MainView& view, Dialogs& dialogs, const PlanBook& book, const BackupSummary& backup);

}  // namespace quorlin
