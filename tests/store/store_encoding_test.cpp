/*
 * Checks stores whose first bytes mark them as UTF-8 or UTF-16 in either byte order. Names and
 * values must come out as GBK text, and writes must go back in the file's own encoding. A marked
 * store whose bytes would not survive a rewrite must be reported unreadable and left byte for byte
 * as it was. Utf16Bytes builds the expected UTF-16 files from char16_t strings.
 */
#include "store/text/store_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "store/task_store.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::Gbk;
using testing::ReadBytes;
using testing::WriteBytes;

// Writes the mark, then each code unit as two bytes; for example u'[' (0x005B) becomes 5B 00
// little-endian or 00 5B big-endian. Surrogate pairs pass through as their two units.
std::string Utf16Bytes(std::u16string_view units, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : units) {
    // The char casts keep only the low eight bits of each half.
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// A store saved by an editor in another encoding, and the same store after one more task was written.
struct MarkedStore {
  const char* why;
  std::string before;
  // The file's bytes after the fourth task is written by the test.
  std::string after;
};

class MarkedStoreTest : public ::testing::TestWithParam<MarkedStore> {
 protected:
  testing::TempFolder folder_;
  std::filesystem::path path_ = StoreFileIn(folder_.Path());
};

TEST_P(MarkedStoreTest, IsReadAndWrittenBackInItsOwnEncoding) {
  WriteBytes(path_, GetParam().before);
  EXPECT_EQ(TaskStore::ListTaskNames(path_), std::vector<Text>{Gbk(u8"英语")});
  EXPECT_EQ(testing::ReadValue(path_, Gbk(u8"英语"), Gbk(u8"目录")), Gbk(u8"第1课|语"));

  // An empty completion list still writes an empty 已完成= line, as kAfter shows.
  ASSERT_TRUE(testing::WriteTask(TaskStore(path_), Gbk(u8"数学"), Gbk(u8"极限"), ""));
  EXPECT_EQ(ReadBytes(path_), GetParam().after);
  EXPECT_EQ(TaskStore::ListTaskNames(path_), (std::vector<Text>{Gbk(u8"英语"), Gbk(u8"数学")}));
}

const std::u16string kBefore = u"[英语]\r\n目录=第1课|语\r\n";
// The new task is appended after the existing section.
const std::u16string kAfter = kBefore + u"[数学]\r\n目录=极限\r\n已完成=\r\n";

INSTANTIATE_TEST_SUITE_P(
    Encodings, MarkedStoreTest,
    ::testing::Values(
        MarkedStore{
            "Utf8",
            "\xEF\xBB\xBF" + std::string(reinterpret_cast<const char*>(u8"[英语]\r\n目录=第1课|语\r\n")),
            "\xEF\xBB\xBF" + std::string(reinterpret_cast<const char*>(
                                 u8"[英语]\r\n目录=第1课|语\r\n[数学]\r\n目录=极限\r\n已完成=\r\n"))},
        MarkedStore{"Utf16LittleEndian", Utf16Bytes(kBefore, false), Utf16Bytes(kAfter, false)},
        MarkedStore{"Utf16BigEndian", Utf16Bytes(kBefore, true), Utf16Bytes(kAfter, true)}),
    [](const auto& info) { return std::string(info.param.why); });

TEST(MarkedStoreFaultTest, AMarkedStoreThatWouldNotSurviveARewriteIsNeverWritten) {
  testing::TempFolder folder;
  const std::filesystem::path path = StoreFileIn(folder.Path());
  // The lengths are given explicitly because the embedded zero bytes would otherwise end the
  // string early.
  for (const std::string& bytes : {std::string("\xEF\xBB\xBF[a]\r\nk=\xFF\r\n"),  // not UTF-8
                                   std::string("\xFF\xFE[\0a\0]\0\x00\xD8", 10),  // a lone surrogate
                                   std::string("\xFF\xFE[\0a\0]\0\0\0", 9)}) {    // a zero, an odd length
    WriteBytes(path, bytes);
    // Each fault is caught when the file is read, before any write is tried.
    EXPECT_EQ(TaskStore(path).State(), StoreState::Unreadable);
    EXPECT_FALSE(testing::WriteValue(path, "a", "k", "x"));
    // The refused write leaves the original bytes in place.
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

#ifndef _WIN32
// Where the store's text has GB18030's four-byte forms: a character GBK lacks survives the rewrite.
TEST(MarkedStoreFaultTest, ACharacterGbkLacksSurvivesTheRewrite) {
  testing::TempFolder folder;
  const std::filesystem::path path = StoreFileIn(folder.Path());
  // This character needs a four-byte form, so it is only kept if the encoding can carry it.
  const std::string emoji = reinterpret_cast<const char*>(u8"😀");
  WriteBytes(path, "\xEF\xBB\xBF[a]\r\nk=" + emoji + "\r\n");
  ASSERT_TRUE(testing::WriteValue(path, "b", "k", "1"));
  // The old line is kept byte for byte, and the new section follows in UTF-8.
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF[a]\r\nk=" + emoji + "\r\n[b]\r\nk=1\r\n");
}
#endif

TEST(MarkedStoreFaultTest, AValueTheEncodingCannotCarryIsRefusedAndTheFileKept) {
  testing::TempFolder folder;
  const std::filesystem::path path = StoreFileIn(folder.Path());
  const std::string marked = "\xEF\xBB\xBF[a]\r\nk=1\r\n";
  WriteBytes(path, marked);
  // Bytes that are no character in the store's text have no UTF-8 form.
  EXPECT_FALSE(testing::WriteValue(path, "a", "k", "\x81\x20x"));
  // The refusal comes before any bytes change, so the marked file is unchanged.
  EXPECT_EQ(ReadBytes(path), marked);
}

TEST(MarkedStoreFaultTest, TheMarkAloneIsAnEmptyStoreInThatEncoding) {
  testing::TempFolder folder;
  const std::filesystem::path path = StoreFileIn(folder.Path());
  WriteBytes(path, "\xFF\xFE");
  EXPECT_TRUE(TaskStore::ListTaskNames(path).empty());
  ASSERT_TRUE(testing::WriteValue(path, "a", "k", "1"));
  // The first write keeps the little-endian encoding that the lone mark chose.
  EXPECT_EQ(ReadBytes(path), Utf16Bytes(u"[a]\r\nk=1\r\n", false));
}

}  // namespace
}  // namespace quorlin
