/*
 * Names, writes and lists copies of a store kept in its folder as
 * "<stem>-<occasion>-<YYYYMMDD-HHMMSS>[-n]<extension>". TakeCopyName builds candidate names and
 * hands the first free one to a callback: KeepCopyOfStore writes bytes there, while SetStoreAside
 * renames the store there. ListKeptCopies reads the folder back for the three occasions it knows
 * and returns them newest first.
 */
#include "store/store_copy.h"

#include <algorithm>
#include <functional>
#include <string>
#include <system_error>
#include <tuple>

#include "store/file/atomic_file.h"
#include "store/file/time_source.h"

namespace quorlin {
namespace {

// Tries the copy names of this second in turn until `make` takes one that no file has.
std::optional<std::filesystem::path> TakeCopyName(
    const std::filesystem::path& storePath, const std::filesystem::path& occasion,
    const std::function<bool(const std::filesystem::path& copy)>& make) {
  const std::filesystem::path base = storePath.parent_path() / storePath.stem();
  // The time is read once, so every attempt carries the same second and only the suffix differs.
  const std::string stamp = "-" + LocalTimeText("%Y%m%d-%H%M%S");
  for (int attempt = 1; attempt < 1000; ++attempt) {
    std::filesystem::path copy = base;
    copy += "-";
    copy += occasion;
    // Attempt 1 adds nothing and later ones add "-n": for store "Q.ini" and occasion "X" this
    // gives "Q-X-<stamp>.ini", then "Q-X-<stamp>-2.ini".
    copy += stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
    copy += storePath.extension();
    // A link of that name counts as taken, wherever it leads.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(copy, error);
    // Any status but not_found moves on to the next suffix, including one that could not be read.
    if (status.type() != std::filesystem::file_type::not_found) continue;
    // A failing callback ends the search at once, and no other name is tried.
    if (!make(copy)) return std::nullopt;
    return copy;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> KeepCopyOfStore(const std::filesystem::path& storePath,
                                                     const std::filesystem::path& occasion,
                                                     std::string_view bytes) {
  SweepLeftoverTemporaries(storePath.parent_path());
  return TakeCopyName(storePath, occasion, [&](const std::filesystem::path& copy) {
    return ReplaceFileAtomically(copy, bytes).replaced;
  });
}

std::optional<std::filesystem::path> SetStoreAside(const std::filesystem::path& storePath,
                                                   const std::filesystem::path& occasion) {
  return TakeCopyName(storePath, occasion, [&](const std::filesystem::path& aside) {
    std::error_code error;
    // The store is renamed, not read, so whatever is at its path is moved as it is.
    std::filesystem::rename(storePath, aside, error);
    return !error;
  });
}

std::vector<BackupCopy> ListKeptCopies(const std::filesystem::path& storePath) {
  std::vector<BackupCopy> copies;
  using Name = std::filesystem::path::string_type;
  const Name extension = storePath.extension().native();
  const std::pair<const char8_t*, CopyKind> occasions[] = {{u8"恢复前", CopyKind::BeforeRestore},
                                                           {u8"删除前", CopyKind::BeforeDelete},
                                                           {u8"合并前", CopyKind::BeforeMerge}};
  std::error_code error;
  // If the folder cannot be read, or stepping through it fails, the listing ends with what was
  // found so far.
  for (std::filesystem::directory_iterator it(storePath.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    const Name name = it->path().filename().native();
    for (const auto& [occasion, kind] : occasions) {
      // "<store>-<occasion>-YYYYMMDD-HHMMSS[-n]<extension>"
      std::filesystem::path prefixPath = storePath.stem();
      prefixPath += "-";
      prefixPath += occasion;
      prefixPath += "-";
      const Name prefix = prefixPath.native();
      if (!name.starts_with(prefix) || !name.ends_with(extension) ||
          name.size() < prefix.size() + 15 + extension.size()) {
        continue;
      }
      std::string stamp;
      for (auto unit : name.substr(prefix.size(), 15))
        stamp += static_cast<unsigned>(unit) < 0x80 ? char(unit) : '?';
      const bool digits = std::all_of(stamp.begin(), stamp.begin() + 8, ::isdigit) && stamp[8] == '-' &&
                          std::all_of(stamp.begin() + 9, stamp.end(), ::isdigit);
      if (!digits) continue;
      // The stamp "YYYYMMDD-HHMMSS" is split into the date "YYYY-MM-DD" and the time "HH:MM:SS".
      copies.push_back({stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2), it->path(),
                        kind, stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2)});
    }
  }
  std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
    // The fixed-width fields compare as text in time order, so descending order puts the newest
    // first. Copies from the same second fall back to descending path order.
    return std::tie(a.date, a.time, a.path) > std::tie(b.date, b.time, b.path);
  });
  return copies;
}

}  // namespace quorlin
