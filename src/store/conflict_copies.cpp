#include "store/conflict_copies.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "store/daily_backup.h"
#include "store/file/atomic_file.h"

namespace quorlin {
namespace {

using NativeString = std::filesystem::path::string_type;
using NativeView = std::basic_string_view<NativeString::value_type>;

// Names are looked at in the system's own units (bytes of UTF-8, or UTF-16 on Windows): the patterns are
// ASCII, the store's name and a person's name need not be.
bool Is(NativeView text, size_t at, std::string_view ascii) {
  if (at + ascii.size() > text.size()) return false;
  for (size_t i = 0; i < ascii.size(); ++i) {
    if (text[at + i] != static_cast<NativeString::value_type>(ascii[i])) return false;
  }
  return true;
}

bool IsDigit(NativeString::value_type unit) { return unit >= '0' && unit <= '9'; }
bool IsCapital(NativeString::value_type unit) { return unit >= 'A' && unit <= 'Z'; }

// The number written by `count` digits at `at`, or -1 when they are not all digits.
int NumberAt(NativeView text, size_t at, size_t count) {
  if (at + count > text.size()) return -1;
  int number = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!IsDigit(text[i])) return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

// A date at `at`, written YYYYMMDD (or YYYY-MM-DD with `dashes`).
bool IsDateAt(NativeView text, size_t at, bool dashes) {
  const size_t step = dashes ? 1 : 0;
  if (dashes && !(Is(text, at + 4, "-") && Is(text, at + 7, "-"))) return false;
  const int year = NumberAt(text, at, 4);
  const int month = NumberAt(text, at + 4 + step, 2);
  const int day = NumberAt(text, at + 6 + 2 * step, 2);
  return year >= 1970 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// A time of day written HHMMSS at `at`.
bool IsTimeAt(NativeView text, size_t at) {
  const int hour = NumberAt(text, at, 2);
  const int minute = NumberAt(text, at + 2, 2);
  const int second = NumberAt(text, at + 4, 2);
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// ".sync-conflict-20261213-101500-ABCDEFG"
bool IsSyncthingMark(NativeView mark) {
  constexpr std::string_view kStart = ".sync-conflict-";
  const size_t date = kStart.size();
  const size_t time = date + 9;
  const size_t device = time + 7;
  if (mark.size() != device + 7 || !Is(mark, 0, kStart) || !IsDateAt(mark, date, false) ||
      !Is(mark, time - 1, "-") || !IsTimeAt(mark, time) || !Is(mark, device - 1, "-")) {
    return false;
  }
  // The device's short id, in base 32: capitals and the digits 2 to 7.
  return std::all_of(mark.begin() + device, mark.end(),
                     [](auto unit) { return IsCapital(unit) || (unit >= '2' && unit <= '7'); });
}

// " (conflicted copy 2026-12-13 101500)"
bool IsNextcloudMark(NativeView mark) {
  constexpr std::string_view kStart = " (conflicted copy ";
  const size_t date = kStart.size();
  const size_t time = date + 11;
  return mark.size() == time + 7 && Is(mark, 0, kStart) && IsDateAt(mark, date, true) &&
         Is(mark, time - 1, " ") && IsTimeAt(mark, time) && Is(mark, time + 6, ")");
}

// " (Someone's conflicted copy 2026-12-13)"
bool IsDropboxMark(NativeView mark) {
  constexpr std::string_view kMiddle = "'s conflicted copy ";
  constexpr size_t kEnd = kMiddle.size() + 11;  // the middle, the date and ")"
  if (mark.size() < 2 + 1 + kEnd || !Is(mark, 0, " (")) return false;
  const size_t middle = mark.size() - kEnd;
  if (!Is(mark, middle, kMiddle) || !IsDateAt(mark, middle + kMiddle.size(), true) ||
      !Is(mark, mark.size() - 1, ")")) {
    return false;
  }
  const NativeView someone = mark.substr(2, middle - 2);
  return std::none_of(someone.begin(), someone.end(),
                      [](auto unit) { return unit == '(' || unit == ')' || unit == '/' || unit == '\\'; });
}

// Words people put after a file's name for a copy of their own ("-BACKUP", "-OLD2", "-COPY-1", "-V2"):
// such a name is no computer's, though written as one.
bool IsCopyWord(NativeView name) {
  // The word without the numbers and hyphens after it.
  size_t end = name.size();
  while (end > 0 && (IsDigit(name[end - 1]) || name[end - 1] == '-')) --end;
  const NativeView word = name.substr(0, end);
  static constexpr std::string_view kWords[] = {
      "ARCHIVE", "BACKUP",   "BAK",  "BK",       "COPY", "DRAFT", "FINAL", "LAST", "LATEST", "NEW", "OLD",
      "ORIG",    "ORIGINAL", "PREV", "PREVIOUS", "SAVE", "SAVED", "SPARE", "TEMP", "TEST",   "TMP", "V"};
  return std::any_of(std::begin(kWords), std::end(kWords), [&](std::string_view known) {
    return word.size() == known.size() && Is(word, 0, known);
  });
}

// "-DESKTOP-4AB12CD": a Windows computer name as OneDrive adds it: capitals, digits and "-", at most 15
// long, beginning with a letter or digit, and no word a person uses for a copy.
bool IsOneDriveMark(NativeView mark) {
  constexpr size_t kLongestName = 15;
  if (mark.size() < 2 || mark.size() > 1 + kLongestName || !Is(mark, 0, "-") || Is(mark, 1, "-"))
    return false;
  const NativeView name = mark.substr(1);
  return std::all_of(name.begin(), name.end(),
                     [](auto unit) { return IsCapital(unit) || IsDigit(unit) || unit == '-'; }) &&
         std::any_of(name.begin(), name.end(), [](auto unit) { return IsCapital(unit); }) &&
         !IsCopyWord(name);
}

std::filesystem::file_time_type ChangedAt(const std::filesystem::path& path, std::error_code& error) {
  return std::filesystem::last_write_time(path, error);
}

}  // namespace

bool IsConflictCopyName(const std::filesystem::path& storePath, const std::filesystem::path& fileName) {
  const NativeString stem = storePath.stem().native();
  const NativeString extension = storePath.extension().native();
  const NativeView name = fileName.native();
  if (stem.empty() || name.size() <= stem.size() + extension.size() || !name.starts_with(stem) ||
      !name.ends_with(extension)) {
    return false;
  }
  const NativeView mark = name.substr(stem.size(), name.size() - stem.size() - extension.size());
  return IsSyncthingMark(mark) || IsNextcloudMark(mark) || IsDropboxMark(mark) || IsOneDriveMark(mark);
}

std::vector<std::filesystem::path> FindConflictCopies(const std::filesystem::path& storePath) {
  std::vector<std::filesystem::path> copies;
  const std::filesystem::path store = FinalTarget(storePath);
  if (store.empty()) return copies;
  std::error_code error;
  for (std::filesystem::directory_iterator it(store.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    std::error_code statError;
    if (IsConflictCopyName(store, it->path().filename()) && it->is_regular_file(statError) &&
        !it->is_symlink(statError)) {
      copies.push_back(it->path());
    }
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

std::optional<BackupCopy> CommonBackupOf(const std::filesystem::path& storePath,
                                         const std::filesystem::path& ours,
                                         const std::filesystem::path& theirs) {
  std::error_code error;
  const auto oursChanged = ChangedAt(ours, error);
  if (error) return std::nullopt;
  const auto theirsChanged = ChangedAt(theirs, error);
  if (error) return std::nullopt;
  const auto bothChanged = std::min(oursChanged, theirsChanged);
  for (BackupCopy& copy : ListBackupCopies(storePath)) {
    const auto written = ChangedAt(copy.path, error);
    if (!error && written <= bothChanged) return std::move(copy);
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> MoveIntoBackups(const std::filesystem::path& storePath,
                                                     const std::filesystem::path& copy) {
  const std::filesystem::path folder = BackupFolderOf(storePath);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return std::nullopt;
  for (int attempt = 1; attempt < 1000; ++attempt) {
    std::filesystem::path name = copy.stem();
    if (attempt > 1) name += "-" + std::to_string(attempt);
    name += copy.extension();
    const std::filesystem::path target = folder / name;
    // Nothing there, not even a link that leads nowhere: nothing is ever replaced.
    if (std::filesystem::symlink_status(target, error).type() != std::filesystem::file_type::not_found)
      continue;
    std::filesystem::rename(copy, target, error);
    if (!error) return target;
    // Another file system (a backup folder that is a link elsewhere): copied whole first, then taken away.
    if (!std::filesystem::copy_file(copy, target, error) || error) return std::nullopt;
    std::filesystem::remove(copy, error);
    return target;
  }
  return std::nullopt;
}

}  // namespace quorlin
