#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/text/text.h"

namespace quorlin::testing {

// What one call of a Windows profile function gave: the number it returned and the bytes it put in the
// buffer (for a list, with the zero after each entry and the closing one).
struct ProfileCall {
  unsigned long returned = 0;
  std::string bytes;
};

// Calls of the Windows profile functions (GetPrivateProfileSectionNamesA, GetPrivateProfileStringA,
// WritePrivateProfileStringA) collected and then made by one run of a small Windows program under Wine,
// with code page 936 as the ANSI code page. Each call's index is what `Run` gives its result under.
class WineProfileBatch {
 public:
  size_t Names(const std::filesystem::path& file);
  // A value read with a buffer of `bufferSize` bytes; 0 is a buffer far bigger than any test value.
  size_t Get(const std::filesystem::path& file, std::string_view section, std::string_view key,
             size_t bufferSize = 0);
  // The key names of a section, as GetPrivateProfileStringA gives them for no key.
  size_t Keys(const std::filesystem::path& file, std::string_view section);
  // The lines of a section, as GetPrivateProfileSectionA gives them.
  size_t Section(const std::filesystem::path& file, std::string_view section);
  size_t Set(const std::filesystem::path& file, std::string_view section, std::string_view key,
             std::string_view value);

  // Makes every call collected so far, in order, in one start of Wine; false with `Error()` saying why
  // when Wine or the program could not run, or the ANSI code page was not 936.
  bool Run();
  const std::string& Error() const { return error_; }
  const ProfileCall& Result(size_t call) const { return results_.at(call); }

 private:
  size_t Add(std::string line);

  std::vector<std::string> commands_;
  std::vector<ProfileCall> results_;
  std::string error_;
};

// The entries of a list of zero-terminated strings that ends in an empty one.
std::vector<Text> SplitZeroList(std::string_view list);

}  // namespace quorlin::testing
