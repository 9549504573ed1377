#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/text/text.h"
#include "wine_profile.h"

namespace quorlin::testing {

// A key of a section, as one side or the other is asked for its value.
struct ValueAt {
  Text section;
  Text key;
};

// What Wine was asked about one file, so that the store can be asked the same once Wine has run.
struct WineReading {
  std::string label;
  std::filesystem::path file;
  size_t names = 0;
  std::vector<std::pair<ValueAt, size_t>> values;
};

// Asks Wine, in `batch`, for the section names of `file` and the value of each key given.
WineReading AskWine(WineProfileBatch& batch, std::string label, const std::filesystem::path& file,
                    const std::vector<ValueAt>& values);

// Every key of every section given, as the keys to ask for.
std::vector<ValueAt> EveryKeyOf(const std::vector<Text>& sections, const std::vector<Text>& keys);

// Expects the store to read the file as Wine did: the same section names (but for the deliberate
// difference that the store lists a name that repeats, in any letter case, once) and the same values (but
// for a lead byte that ends a value in a hand-edited file, which the store keeps where Wine reads "?").
void ExpectStoreReadsAsWine(const WineProfileBatch& batch, const WineReading& reading);

// True when the profile functions take both names for the same section: ASCII letters match in either
// case, every other character only itself.
bool SameSectionName(std::string_view a, std::string_view b);

// Bytes as hex and as the text they stand for, shortened when long, for failure messages.
std::string Shown(std::string_view gbk);

}  // namespace quorlin::testing
