/*
 * Checks how values are read from and written to the store. Hand-written lines under section [a]
 * must read as each case expects. Every value written must read back unchanged, and only values
 * that need quotes get them. A key line with no equals sign is completed where it stands. Each
 * test writes raw bytes into a fresh temporary folder and checks them through the testing helpers.
 */
#include "store/profile/profile_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/task_store.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Lines as a person or another program may have written them, and the value each gives, as the Windows
// profile functions read it.
struct HandWritten {
  const char* why;
  // Each case supplies its own CRLF line endings, since only the section header is added before
  // them.
  std::string lines;  // of section [a]
  // Expected as read back; an empty value is also what a missing key reads as.
  Text value;         // of key k
};

class HandWrittenValueTest : public ::testing::TestWithParam<HandWritten> {
 protected:
  testing::TempFolder folder_;
  std::filesystem::path path_ = StoreFileIn(folder_.Path());
};

TEST_P(HandWrittenValueTest, ReadsAsTheProfileFunctionsReadIt) {
  // Each parameter gets a new fixture, so every case starts from its own empty folder.
  WriteBytes(path_, "[a]\r\n" + GetParam().lines);
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), GetParam().value);
}

// The suffix names each case after its why, such as "double quotes" becoming double_quotes; two
// whys that map to the same name would clash when the cases are registered.
INSTANTIATE_TEST_SUITE_P(Cases, HandWrittenValueTest,
                         ::testing::Values(HandWritten{"blanks around the equals sign", "k = x \r\n", "x"},
                                           HandWritten{"tabs and a form feed", "k=\t\f x\v\t\r\n", "x"},
                                           HandWritten{"the end-of-file mark is a blank",
                                                       "k=\x1A"
                                                       "x\x1A\r\n",
                                                       "x"},
                                           HandWritten{"the ideographic space is not",
                                                       "k=\xA1\xA1x\xA1\xA1\r\n", "\xA1\xA1x\xA1\xA1"},
                                           HandWritten{"double quotes", "k=\"x|y\"\r\n", "x|y"},
                                           HandWritten{"single quotes", "k='x'\r\n", "x"},
                                           HandWritten{"quotes inside blanks", "k= \" x \" \r\n", " x "},
                                           HandWritten{"only one pair goes", "k=\"\"x\"\"\r\n", "\"x\""},
                                           HandWritten{"unmatched quotes stay", "k=\"x'\r\n", "\"x'"},
                                           HandWritten{"an opening quote alone", "k=\"x\r\n", "\"x"},
                                           HandWritten{"a lone quote", "k=\"\r\n", "\""},
                                           HandWritten{"an empty pair", "k=\"\"\r\n", ""},
                                           HandWritten{"a key line without a value hides a later one",
                                                       "k\r\nk=x\r\n", ""},
                                           HandWritten{"a comment is no key", ";k=x\r\nk=y\r\n", "y"}),
                         [](const auto& info) {
                           std::string name = info.param.why;
                           // The cast to unsigned char keeps bytes above 0x7F from reaching
                           // std::isalnum as negative values.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(StoredValueTest, EveryValueReadsBackAsWritten) {
  testing::TempFolder folder;
  const std::filesystem::path path = StoreFileIn(folder.Path());
  // Each value would be changed by one of the read rules above unless written with quotes. All of
  // them go to the same key, so each write replaces the one before.
  for (const Text& value : std::vector<Text>{" x", "x ", "\tx", "\"x\"", "'x'", "\"x", "x\"", "\"", "''",
                                             "\x1A", " ", "\" x \"", testing::Gbk(u8"第1课 |"), "a b"}) {
    ASSERT_TRUE(testing::WriteValue(path, "a", "k", value)) << value;
    EXPECT_EQ(testing::ReadValue(path, "a", "k"), value) << value;
  }
}

TEST(StoredValueTest, OnlyValuesThatNeedThemGetQuotes) {
  const auto stored = [](std::string_view value) {
    std::string line;
    AppendStoredValue(line, value);
    // StoredValueSize must match exactly what AppendStoredValue appends, for every value.
    EXPECT_EQ(line.size(), StoredValueSize(value)) << value;
    return line;
  };
  EXPECT_EQ(stored("a b"), "a b");
  // An opening quote alone reads back as written, so it needs no quotes.
  EXPECT_EQ(stored("\"a"), "\"a");
  EXPECT_EQ(stored(""), "");
  // Without quotes the leading blank would be stripped on reading.
  EXPECT_EQ(stored(" a"), "\" a\"");
  // Unquoted, the single quotes would be taken off as a pair.
  EXPECT_EQ(stored("'a'"), "\"'a'\"");
}

TEST(StoredValueTest, AKeyLineWithoutValueIsCompletedInPlace) {
  testing::TempFolder folder;
  const std::filesystem::path path = StoreFileIn(folder.Path());
  // The bare " k " line hides k=old, as the case table shows, so the write must replace it rather
  // than the later line.
  WriteBytes(path, "[a]\r\n k \r\nk=old\r\n; about b\r\n[b]\r\n");
  ASSERT_TRUE(testing::WriteValue(path, "a", "k", "new"));
  ASSERT_TRUE(testing::WriteValue(path, "a", "n", "1"));
  // The new key goes after the last key line of [a], ahead of the comment line that comes before
  // [b].
  EXPECT_EQ(ReadBytes(path), "[a]\r\nk=new\r\nk=old\r\nn=1\r\n; about b\r\n[b]\r\n");
}

}  // namespace
}  // namespace quorlin
