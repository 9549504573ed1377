#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// Daily copies of a store: before the first write of a day, the store as it is goes into the folder
// "backups" beside it as "<store name>-YYYY-MM-DD<extension>" (local date); the newest copies are kept.
// A copy is known by its name holding a day of the calendar; only copies dated up to the day after today
// count towards the kept number and are ever removed, and today's copy never is.

inline constexpr int kKeptBackups = 30;

enum class BackupOutcome {
  Made,     // the copy was written (older ones beyond the kept number removed)
  Kept,     // a copy of that day is there already and stays as it is
  NoStore,  // there is no store yet: nothing to copy
  Failed,   // the copy could not be written
};

// What a copy holds: the store before the first write of its day, or the store kept beside it before a
// restore, a deletion or a merge that took something away.
enum class CopyKind { Daily, BeforeRestore, BeforeDelete, BeforeMerge };

struct BackupCopy {
  std::string date;  // YYYY-MM-DD
  std::filesystem::path path;
  CopyKind kind = CopyKind::Daily;
  // HH:MM:SS: for a copy kept beside the store the time in its name; for a daily one when it was written,
  // empty when that was not on its day.
  std::string time = {};
};

std::filesystem::path BackupFolderOf(const std::filesystem::path& storePath);

// The copies of the store in its backup folder, newest first. Files of other names (and names whose date
// is no day of the calendar) are not listed.
std::vector<BackupCopy> ListBackupCopies(const std::filesystem::path& storePath);

// Writes `bytes` (the store's content) as the copy of `date` (today) unless that day's copy exists, then
// removes the oldest copies beyond `keep`. Something else than a file under the copy's name fails.
BackupOutcome WriteDailyBackup(const std::filesystem::path& storePath, std::string_view bytes,
                               std::string_view date, int keep = kKeptBackups);

// For the write path: the first time on each day that this process writes the store, copies `bytes` (the
// store before the write), and tells how that went. Later calls on the same day, and calls without a
// store, do nothing and give Kept and NoStore: a copy that failed is told once, by the write that tried it.
BackupOutcome BackUpBeforeWrite(const std::filesystem::path& storePath, std::string_view bytes,
                                bool storeExists);

}  // namespace quorlin
