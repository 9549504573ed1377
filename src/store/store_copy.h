#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorlin {

// The local time now, formatted by strftime.
std::string LocalTimeText(const char* format);

// Writes a copy of the store file beside it, named after the store, `occasion` and the local time
// ("Quorlin配置文件-删除前-20261212-210501.ini"), so that a person can restore it by hand. An existing copy
// is never replaced. Gives the copy's path, or nothing when the store could not be read or the copy not
// written.
std::optional<std::filesystem::path> KeepCopyOfStore(const std::filesystem::path& storePath,
                                                     const std::filesystem::path& occasion);

}  // namespace quorlin
