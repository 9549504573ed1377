#pragma once

#include <filesystem>

namespace quorlin {

// True when `path` (or the file a link there finally leads to) is the store itself, one of its daily
// copies, a copy kept beside it or a conflict copy beside it: told by the file's identity, not its name,
// so that another name of the same file (a link, a hard link) is known too. A file that is not there is
// none of them.
bool IsOneOfStoreFiles(const std::filesystem::path& storePath, const std::filesystem::path& path);

}  // namespace quorlin
