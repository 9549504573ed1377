#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/daily_backup.h"

namespace quorlin {

// Copies of a store kept beside it, named after the store, `occasion` and the local time
// ("Quorlin配置文件-删除前-20261212-210501.ini"), so that a person can restore one by hand. An existing
// file is never replaced: a second copy within the same second gets "-2", "-3", ... after the time.

// Writes `bytes` (the store as it is about to be replaced) as such a copy. Gives the copy's path, or
// nothing when it could not be written.
std::optional<std::filesystem::path> KeepCopyOfStore(const std::filesystem::path& storePath,
                                                     const std::filesystem::path& occasion,
                                                     std::string_view bytes);

// Moves what is at the store's path (a file that cannot be read, a link, anything but a folder) to such a
// name without reading it, so that it is kept as it was. Gives the new path, or nothing when it could not
// be moved.
std::optional<std::filesystem::path> SetStoreAside(const std::filesystem::path& storePath,
                                                   const std::filesystem::path& occasion);

// The copies KeepCopyOfStore kept beside the store before a restore ("恢复前"), a deletion ("删除前") or a
// merge ("合并前"), newest first. Files of other names are not listed.
std::vector<BackupCopy> ListKeptCopies(const std::filesystem::path& storePath);

}  // namespace quorlin
