#include "store/store_copy.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "store/atomic_file.h"
#include "store/local_time.h"

namespace quorlin {
std::string LocalTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  const std::tm local = LocalTimeOf(now);
  char text[64];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

std::optional<std::filesystem::path> KeepCopyOfStore(const std::filesystem::path& storePath,
                                                     const std::filesystem::path& occasion) {
  std::ifstream in(storePath, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;

  const std::filesystem::path base = storePath.parent_path() / storePath.stem();
  const std::string stamp = "-" + LocalTimeText("%Y%m%d-%H%M%S");
  for (int attempt = 1; attempt < 1000; ++attempt) {
    std::filesystem::path copy = base;
    copy += "-";
    copy += occasion;
    copy += stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
    copy += storePath.extension();
    std::error_code error;
    if (std::filesystem::exists(copy, error) || error) continue;
    if (!ReplaceFileAtomically(copy, bytes)) return std::nullopt;
    return copy;
  }
  return std::nullopt;
}

}  // namespace quorlin
