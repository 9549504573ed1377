#include "store/daily_backup.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

#include "store/file/atomic_file.h"
#include "store/file/time_source.h"

namespace quorlin {
namespace {

std::mutex backupMutex;
// The day each store was last copied (or its copy failed) by this process.
std::map<std::filesystem::path, std::string> copiedOn;

// The day a "YYYY-MM-DD" names, when it is a day of the calendar.
std::optional<std::chrono::sys_days> DayOf(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
  }
  const auto number = [&](size_t from, size_t count) {
    int value = 0;
    for (size_t at = from; at < from + count; ++at) value = value * 10 + (text[at] - '0');
    return value;
  };
  const std::chrono::year_month_day day{std::chrono::year(number(0, 4)),
                                        std::chrono::month(static_cast<unsigned>(number(5, 2))),
                                        std::chrono::day(static_cast<unsigned>(number(8, 2)))};
  if (!day.ok() || day.year() < std::chrono::year(1)) return std::nullopt;
  return std::chrono::sys_days(day);
}

// The local time of day the copy was written (HH:MM:SS), when that was on the day its name gives: a copy
// brought from elsewhere may carry another day's time.
std::string WrittenTimeOf(const std::filesystem::path& path, std::string_view date) {
  std::error_code error;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
  if (error) return {};
  const auto since = std::chrono::file_clock::to_sys(written).time_since_epoch();
  const std::tm local =
      LocalTimeOf(static_cast<std::time_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count()));
  char day[16] = {};
  char time[16] = {};
  if (std::strftime(day, sizeof day, "%Y-%m-%d", &local) == 0 || date != day) return {};
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  return time;
}

// Removes the oldest copies beyond `keep` among those that are what they seem: dated no later than the
// day after `today` (a copy dated later was made under a clock set wrong and is left alone, as is every
// name that is no day), and never `today`'s own copy.
void RemoveOldCopies(const std::filesystem::path& storePath, std::string_view today, int keep) {
  const std::optional<std::chrono::sys_days> todayDay = DayOf(today);
  if (!todayDay) return;
  const std::chrono::sys_days latest = *todayDay + std::chrono::days(1);
  int counted = 0;
  for (const BackupCopy& copy : ListBackupCopies(storePath)) {
    if (*DayOf(copy.date) > latest) continue;
    if (++counted <= std::max(keep, 1) || copy.date == today) continue;
    std::error_code error;
    std::filesystem::remove(copy.path, error);
  }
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
    if (DayOf(date) && it->is_regular_file(error)) {
      std::string time = WrittenTimeOf(it->path(), date);
      copies.push_back({date, it->path(), CopyKind::Daily, std::move(time)});
    }
  }
  std::sort(copies.begin(), copies.end(),
            [](const BackupCopy& a, const BackupCopy& b) { return a.date > b.date; });
  return copies;
}

BackupOutcome WriteDailyBackup(const std::filesystem::path& storePath, std::string_view bytes,
                               std::string_view date, int keep) {
  const std::filesystem::path copy = CopyPathFor(storePath, date);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(copy, error);
  // Anything else of the copy's name (a folder, say) would stop every copy of the day: that is a failure.
  if (std::filesystem::exists(status)) {
    return std::filesystem::is_regular_file(status) ? BackupOutcome::Kept : BackupOutcome::Failed;
  }
  std::filesystem::create_directories(copy.parent_path(), error);
  if (error) return BackupOutcome::Failed;
  SweepLeftoverTemporaries(copy.parent_path());
  if (!ReplaceFileAtomically(copy, bytes)) return BackupOutcome::Failed;
  RemoveOldCopies(storePath, date, keep);
  return BackupOutcome::Made;
}

BackupOutcome BackUpBeforeWrite(const std::filesystem::path& storePath, std::string_view bytes,
                                bool storeExists) {
  if (!storeExists) return BackupOutcome::NoStore;
  const std::string today = LocalTimeText("%Y-%m-%d");
  {
    const std::lock_guard<std::mutex> hold(backupMutex);
    std::string& day = copiedOn[storePath];
    if (day == today) return BackupOutcome::Kept;
    day = today;
  }
  return WriteDailyBackup(storePath, bytes, today);
}

}  // namespace quorlin
