/*
 * Turns the results of store writes and restores into log lines and questions: write notes become
 * warnings, a backup copy becomes a readable time and kind, and a restore preview becomes a
 * summary of changes. RestoreBackup ties these together: it builds the question, asks, restores,
 * reports the write notes, then logs one line for the outcome.
 */
#include "ui/handlers/backups.h"

#include <string>
#include <utility>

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

// Gives the date alone when the copy's time is empty, otherwise the date, a space and the time.
Text CopyTimeText(const BackupCopy& copy) {
  return copy.time.empty() ? copy.date : copy.date + " " + copy.time;
}

Text CopyKindText(CopyKind kind) {
  switch (kind) {
    case CopyKind::BeforeRestore:
      return Text(texts::kCopyBeforeRestore);
    case CopyKind::BeforeDelete:
      return Text(texts::kCopyBeforeDelete);
    case CopyKind::BeforeMerge:
      return Text(texts::kCopyBeforeMerge);
    // Daily breaks out to the shared return below, which also covers any value that matches no
    // case.
    case CopyKind::Daily:
      break;
  }
  return Text(texts::kCopyDaily);
}

Text RestoreChangesText(const RestoreChanges& changes) {
  const std::pair<std::int64_t, std::pair<std::string_view, std::string_view>> parts[] = {
      {changes.plansAdded, {texts::kRestorePlansAddedBefore, texts::kRestorePlansAfter}},
      {changes.plansRemoved, {texts::kRestorePlansRemovedBefore, texts::kRestorePlansAfter}},
      {changes.ticksGained, {texts::kRestoreTicksGainedBefore, texts::kRestoreTicksAfter}},
      {changes.ticksLost, {texts::kRestoreTicksLostBefore, texts::kRestoreTicksAfter}},
  };
  Text said;
  // Each nonzero count adds its phrase: the first is led by the opening words, later ones by the
  // joiner. Example: plansAdded 1 and ticksLost 2 give the opening, the added phrase with 1, the
  // joiner, the lost phrase with 2, then the closing words. When all four counts are zero, the
  // no-changes text is used instead.
  for (const auto& [count, words] : parts) {
    if (count == 0) continue;
    said += said.empty() ? Text(texts::kRestoreChangesBefore) : Text(texts::kRestoreChangesJoin);
    said += Text(words.first) + std::to_string(count) + Text(words.second);
  }
  return said.empty() ? Text(texts::kRestoreNoChanges) : said + Text(texts::kRestoreChangesAfter);
}

bool RestoreBackup(MainView& view, Dialogs& dialogs, const PlanBook& book, const BackupSummary& backup) {
  const Text date = backup.copy.date;
  Text question = Text(texts::kRestoreAskBefore) + CopyTimeText(backup.copy) +
                  Text(texts::kRestoreAskKindBefore) + CopyKindText(backup.copy.kind) +
                  Text(texts::kRestoreAskAfter);
  // When no preview can be made, the question goes out without the change summary.
  if (const std::optional<RestoreChanges> changes = book.PreviewRestore(backup.copy.path))
    question += RestoreChangesText(*changes);
  question += texts::kRestoreKeptAside;
  // Declining leaves the store untouched and gives false.
  if (!dialogs.Confirm(question, texts::kRestoreButton)) return false;
  const Restoration restoration = book.Restore(backup.copy.path);
  // The write notes are logged before the outcome, whatever that outcome is.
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
