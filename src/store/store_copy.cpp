#include "store/store_copy.h"

#include <ctime>
#include <functional>
#include <string>
#include <system_error>

#include "store/atomic_file.h"
#include "store/local_time.h"

namespace quorlin {
namespace {

// Tries the copy names of this second in turn until `make` takes one that no file has.
std::optional<std::filesystem::path> TakeCopyName(
    const std::filesystem::path& storePath, const std::filesystem::path& occasion,
    const std::function<bool(const std::filesystem::path& copy)>& make) {
  const std::filesystem::path base = storePath.parent_path() / storePath.stem();
  const std::string stamp = "-" + LocalTimeText("%Y%m%d-%H%M%S");
  for (int attempt = 1; attempt < 1000; ++attempt) {
    std::filesystem::path copy = base;
    copy += "-";
    copy += occasion;
    copy += stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
    copy += storePath.extension();
    // A link of that name counts as taken, wherever it leads.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(copy, error);
    if (status.type() != std::filesystem::file_type::not_found) continue;
    if (!make(copy)) return std::nullopt;
    return copy;
  }
  return std::nullopt;
}

}  // namespace

std::string LocalTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  const std::tm local = LocalTimeOf(now);
  char text[64];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

std::optional<std::filesystem::path> KeepCopyOfStore(const std::filesystem::path& storePath,
                                                     const std::filesystem::path& occasion,
                                                     std::string_view bytes) {
  SweepLeftoverTemporaries(storePath.parent_path());
  return TakeCopyName(storePath, occasion,
                      [&](const std::filesystem::path& copy) { return ReplaceFileAtomically(copy, bytes); });
}

std::optional<std::filesystem::path> SetStoreAside(const std::filesystem::path& storePath,
                                                   const std::filesystem::path& occasion) {
  return TakeCopyName(storePath, occasion, [&](const std::filesystem::path& aside) {
    std::error_code error;
    std::filesystem::rename(storePath, aside, error);
    return !error;
  });
}

}  // namespace quorlin
