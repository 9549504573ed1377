#include "ui/handlers/backups.h"

#include "store/daily_backup.h"
#include "ui/handlers/store_notes.h"
#include "ui/texts/messages.h"

namespace quorlin {

void ReportBackupFailure(MainView& view, const WriteNotes& notes) {
  if (notes.backupFailed) view.AppendLog(texts::kBackupFailed);
}

void ReportWriteNotes(MainView& view, const WriteNotes& notes) {
  NoteUnguardedWrites(view, notes);
  ReportBackupFailure(view, notes);
}

bool RestoreBackup(MainView& view, Dialogs& dialogs, const PlanBook& book, const BackupSummary& backup) {
  const Text date = backup.copy.date;
  if (!dialogs.Confirm(Text(texts::kRestoreAskBefore) + date + Text(texts::kRestoreAskAfter),
                       texts::kRestoreButton))
    return false;
  const Restoration restoration = book.Restore(backup.copy.path);
  ReportWriteNotes(view, restoration.notes);
  switch (restoration.outcome) {
    case RestoreOutcome::Restored:
      view.AppendLog(Text(texts::kRestoredBefore) + date + Text(texts::kRestoredAfter));
      return true;
    case RestoreOutcome::Unreadable:
      view.AppendLog(texts::kRestoreUnreadable);
      break;
    case RestoreOutcome::Failed:
      view.AppendLog(texts::kRestoreWriteFailed);
      break;
    case RestoreOutcome::Busy:
      view.AppendLog(texts::kRestoreBusy);
      dialogs.ShowMessage(texts::kStoreBusyMessage);
      break;
  }
  return false;
}

}  // namespace quorlin
