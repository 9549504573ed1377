#include "ui/handlers/backups.h"

#include "store/daily_backup.h"
#include "ui/handlers/store_notes.h"

namespace quorlin {
namespace {

// "\r\n每日备份失败 无法写入备份文件夹"
constexpr std::string_view kBackupFailed =
    "\r\n\xC3\xBF\xC8\xD5\xB1\xB8\xB7\xDD\xCA\xA7\xB0\xDC \xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB\xB1\xB8"
    "\xB7\xDD\xCE\xC4\xBC\xFE\xBC\xD0";
// "用 " date " 的备份替换当前的全部进度？\r\n当前的配置文件会先在旁边另存一份。"
constexpr std::string_view kAskBefore = "\xD3\xC3 ";
constexpr std::string_view kAskAfter =
    " \xB5\xC4\xB1\xB8\xB7\xDD\xCC\xE6\xBB\xBB\xB5\xB1\xC7\xB0\xB5\xC4\xC8\xAB\xB2\xBF\xBD\xF8\xB6\xC8"
    "\xA3\xBF\r\n\xB5\xB1\xC7\xB0\xB5\xC4\xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE\xBB\xE1\xCF\xC8\xD4\xDA\xC5\xD4"
    "\xB1\xDF\xC1\xED\xB4\xE6\xD2\xBB\xB7\xDD\xA1\xA3";
// "恢复"
constexpr std::string_view kRestore = "\xBB\xD6\xB8\xB4";
// "\r\n已恢复 " date " 的备份"
constexpr std::string_view kRestoredBefore = "\r\n\xD2\xD1\xBB\xD6\xB8\xB4 ";
constexpr std::string_view kRestoredAfter = " \xB5\xC4\xB1\xB8\xB7\xDD";
// "\r\n恢复失败 无法读取备份文件"
constexpr std::string_view kUnreadable =
    "\r\n\xBB\xD6\xB8\xB4\xCA\xA7\xB0\xDC \xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xB1\xB8\xB7\xDD\xCE\xC4"
    "\xBC\xFE";
// "\r\n恢复失败 无法写入配置文件"
constexpr std::string_view kWriteFailed =
    "\r\n\xBB\xD6\xB8\xB4\xCA\xA7\xB0\xDC \xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB\xC5\xE4\xD6\xC3\xCE\xC4"
    "\xBC\xFE";

// "\r\n恢复失败 配置文件正被另一个程序占用"
constexpr std::string_view kBusy =
    "\r\n\xBB\xD6\xB8\xB4\xCA\xA7\xB0\xDC \xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE\xD5\xFD\xB1\xBB\xC1\xED"
    "\xD2\xBB\xB8\xF6\xB3\xCC\xD0\xF2\xD5\xBC\xD3\xC3";

}  // namespace

void ReportBackupFailure(MainView& view, const WriteNotes& notes) {
  if (notes.backupFailed) view.AppendLog(kBackupFailed);
}

void ReportWriteNotes(MainView& view, const WriteNotes& notes) {
  NoteUnguardedWrites(view, notes);
  ReportBackupFailure(view, notes);
}

bool RestoreBackup(MainView& view, Dialogs& dialogs, const PlanBook& book, const BackupSummary& backup) {
  const Text date = backup.copy.date;
  if (!dialogs.Confirm(Text(kAskBefore) + date + Text(kAskAfter), kRestore)) return false;
  const Restoration restoration = book.Restore(backup.copy.path);
  ReportWriteNotes(view, restoration.notes);
  switch (restoration.outcome) {
    case RestoreOutcome::Restored:
      view.AppendLog(Text(kRestoredBefore) + date + Text(kRestoredAfter));
      return true;
    case RestoreOutcome::Unreadable:
      view.AppendLog(kUnreadable);
      break;
    case RestoreOutcome::Failed:
      view.AppendLog(kWriteFailed);
      break;
    case RestoreOutcome::Busy:
      view.AppendLog(kBusy);
      dialogs.ShowMessage(kStoreBusyMessage);
      break;
  }
  return false;
}

}  // namespace quorlin
