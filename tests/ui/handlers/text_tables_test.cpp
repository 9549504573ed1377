#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>

#include "import/pattern_texts.h"
#include "store/store_keys.h"
#include "store/text/text_encoding.h"
#include "ui/texts/messages.h"

namespace quorlin {
namespace {

struct TextTable {
  const char* name;
  std::span<const TextTableEntry> entries;
};

void PrintTo(const TextTable& table, std::ostream* out) { *out << table.name; }

class TextTableTest : public ::testing::TestWithParam<TextTable> {};

// The bytes made at build time are what the application's own converter makes of the written text, and
// read back as that text.
TEST_P(TextTableTest, BytesReadBackAsTheWrittenText) {
  for (const TextTableEntry& entry : GetParam().entries) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_FALSE(entry.bytes.empty());
    EXPECT_EQ(ConvertGbkToUtf8(entry.bytes), entry.utf8);
    EXPECT_EQ(ConvertUtf8ToGbk(entry.utf8), entry.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, TextTableTest,
                         ::testing::Values(TextTable{"StoreKeys", kStoreKeyTexts},
                                           TextTable{"PatternTexts", kPatternTexts},
                                           TextTable{"Messages", texts::kMessageTexts}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorlin
