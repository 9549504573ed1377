#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/daily_backup.h"

namespace quorlin {

// The local time now, formatted by strftime.
std::string LocalTimeText(const char* format);

// Writes a copy of the store file beside it, named after the store, `occasion` and the local time
// ("Quorlin配置文件-删除前-20261212-210501.ini"), so that a person can restore it by hand. An existing copy
// is never replaced. Gives the copy's path, or nothing when the store could not be read or the copy not
// written.
std::optional<std::filesystem::path> KeepCopyOfStore(const std::filesystem::path& storePath,
                                                     const std::filesystem::path& occasion);

// The copies KeepCopyOfStore kept beside the store before a restore ("恢复前") or a deletion ("删除前"),
// newest first. Files of other names are not listed.
std::vector<BackupCopy> ListKeptCopies(const std::filesystem::path& storePath);

}  // namespace quorlin
