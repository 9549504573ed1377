#include "store/daily_backup.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <system_error>

#include "store/atomic_file.h"
#include "store/store_copy.h"

namespace quorlin {
namespace {

std::mutex backupMutex;
std::function<std::string()> dateSource;
// The day each store was last copied (or its copy failed) by this process.
std::map<std::filesystem::path, std::string> copiedOn;
std::atomic<bool> backupFailed{false};

bool IsDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[at] < '0' || text[at] > '9') return false;
  }
  return true;
}

std::filesystem::path CopyPathFor(const std::filesystem::path& storePath, std::string_view date) {
  std::filesystem::path name = storePath.stem();
  name += "-";
  name += std::string(date);
  name += storePath.extension();
  return BackupFolderOf(storePath) / name;
}

}  // namespace

std::filesystem::path BackupFolderOf(const std::filesystem::path& storePath) {
  return storePath.parent_path() / "backups";
}

std::vector<BackupCopy> ListBackupCopies(const std::filesystem::path& storePath) {
  std::vector<BackupCopy> copies;
  // Compared as the system's own names: on Windows a conversion to narrow text would lose characters.
  std::filesystem::path prefixPath = storePath.stem();
  prefixPath += "-";
  const std::filesystem::path::string_type prefix = prefixPath.native();
  const std::filesystem::path::string_type extension = storePath.extension().native();
  std::error_code error;
  for (std::filesystem::directory_iterator it(BackupFolderOf(storePath), error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path::string_type name = it->path().filename().native();
    if (name.size() != prefix.size() + 10 + extension.size() || !name.starts_with(prefix) ||
        !name.ends_with(extension)) {
      continue;
    }
    std::string date;
    for (auto unit : name.substr(prefix.size(), 10))
      date += static_cast<unsigned>(unit) < 0x80 ? char(unit) : '?';
    if (IsDate(date) && it->is_regular_file(error)) copies.push_back({date, it->path()});
  }
  std::sort(copies.begin(), copies.end(),
            [](const BackupCopy& a, const BackupCopy& b) { return a.date > b.date; });
  return copies;
}

BackupOutcome WriteDailyBackup(const std::filesystem::path& storePath, std::string_view bytes,
                               std::string_view date, int keep) {
  const std::filesystem::path copy = CopyPathFor(storePath, date);
  std::error_code error;
  if (std::filesystem::exists(copy, error)) return BackupOutcome::Kept;
  std::filesystem::create_directories(copy.parent_path(), error);
  if (error || !ReplaceFileAtomically(copy, bytes)) return BackupOutcome::Failed;
  const std::vector<BackupCopy> copies = ListBackupCopies(storePath);
  for (size_t old = static_cast<size_t>(std::max(keep, 1)); old < copies.size(); ++old) {
    std::filesystem::remove(copies[old].path, error);
  }
  return BackupOutcome::Made;
}

void BackUpBeforeWrite(const std::filesystem::path& storePath, std::string_view bytes, bool storeExists) {
  if (!storeExists) return;
  const std::string today = TodayLocal();
  {
    const std::lock_guard<std::mutex> hold(backupMutex);
    std::string& day = copiedOn[storePath];
    if (day == today) return;
    day = today;
  }
  if (WriteDailyBackup(storePath, bytes, today) == BackupOutcome::Failed) backupFailed.store(true);
}

bool TakeBackupFailure() { return backupFailed.exchange(false); }

std::string TodayLocal() {
  {
    const std::lock_guard<std::mutex> hold(backupMutex);
    if (dateSource) return dateSource();
  }
  return LocalTimeText("%Y-%m-%d");
}

void SetDateSource(std::function<std::string()> source) {
  const std::lock_guard<std::mutex> hold(backupMutex);
  dateSource = std::move(source);
}

}  // namespace quorlin
