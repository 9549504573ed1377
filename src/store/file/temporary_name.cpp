#include "store/file/temporary_name.h"

#include <atomic>
#include <string>
#include <type_traits>

namespace quorlin {
namespace {

std::atomic<unsigned> temporaryCounter{0};

const std::filesystem::path::string_type& TemporarySuffix() {
  static const std::filesystem::path::string_type suffix = std::filesystem::path(".tmp").native();
  return suffix;
}

}  // namespace

std::filesystem::path::string_type TemporaryPrefixFor(const std::filesystem::path& path) {
  using Native = std::filesystem::path::string_type;
  // A name the file system allows (255 units) must leave room for the dots, the process, the counter and
  // the suffix: a longer one is cut, at a character's start, for its temporary files.
  constexpr size_t kLongestName = 255 - (3 + 10 + 10) - 4 - 1;
  Native name = path.filename().native();
  if (name.size() > kLongestName) {
    size_t cut = kLongestName;
    // Not inside a character: a UTF-8 continuation byte, or the second half of a UTF-16 surrogate pair.
    const auto continues = [](auto unit) {
      const auto value = static_cast<std::make_unsigned_t<Native::value_type>>(unit);
      return sizeof(unit) == 1 ? (value & 0xC0) == 0x80 : (value >= 0xDC00 && value <= 0xDFFF);
    };
    while (cut > 0 && continues(name[cut])) --cut;
    name.resize(cut);
  }
  std::filesystem::path prefix = ".";
  prefix += name;
  prefix += ".";
  return prefix.native();
}

bool IsTemporaryNameOf(const std::filesystem::path& name, const std::filesystem::path& path) {
  return name.native().starts_with(TemporaryPrefixFor(path)) && name.native().ends_with(TemporarySuffix());
}

std::optional<unsigned long> TemporaryWriterOf(const std::filesystem::path& name) {
  // Compared as the system's own names, which on Windows are wide.
  const std::filesystem::path::string_type& text = name.native();
  if (!text.ends_with(TemporarySuffix()) || text.size() < 2 || text[0] != '.') return std::nullopt;
  size_t end = text.size() - TemporarySuffix().size();
  // Two runs of digits from the end: the counter, then the process.
  unsigned long numbers[2] = {0, 0};
  for (unsigned long& number : numbers) {
    size_t start = end;
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    if (start == end || end - start > 10 || start < 2 || text[start - 1] != '.') return std::nullopt;
    number = 0;
    for (size_t at = start; at < end; ++at) number = number * 10 + static_cast<unsigned long>(text[at] - '0');
    end = start - 1;
  }
  // Something of a name must stand between the leading dot and the process.
  if (end < 2) return std::nullopt;
  return numbers[1];
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path name = TemporaryPrefixFor(path);
  name += std::to_string(CurrentProcessId()) + "." + std::to_string(temporaryCounter.fetch_add(1));
  name += TemporarySuffix();
  return path.parent_path() / name;
}

}  // namespace quorlin
