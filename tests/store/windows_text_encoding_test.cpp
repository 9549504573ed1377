// The system's code-page conversions that the Windows store build uses instead of ICU's, beyond what
// text_encoding_contract_test.cpp holds every back end to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/text/text_encoding.h"

namespace quorlin {
namespace {

using namespace std::string_literals;

TEST(WindowsTextEncoding, Utf16IsReadWholeByByteOrderNotCutAtItsZeroBytes) {
  const std::string little =
      "\xFF\xFE"
      "a\0\x2D\x4E"s;  // byte-order mark, "a", U+4E2D
  const std::string big = "\xFE\xFF\0a\x4E\x2D"s;
  EXPECT_EQ(DecodeToUtf16(little, 1200), u"\uFEFFa\u4E2D");
  EXPECT_EQ(DecodeToUtf16(big, 1201), u"\uFEFFa\u4E2D");
  EXPECT_EQ(EncodeFromUtf16(u"\uFEFFa\u4E2D", 1200), little);
  EXPECT_EQ(EncodeFromUtf16(u"\uFEFFa\u4E2D", 1201), big);
  EXPECT_EQ(DecodeToUtf16("a\0\0\0b\0"s, 1200), u"a");
  EXPECT_EQ(DecodeToUtf16("a\0b"s, 1200), u"a\uFFFD");
}

TEST(WindowsTextEncoding, BytesThatAreNoUtf8BecomeOneReplacementEachWithTheirOffsets) {
  std::vector<int32_t> offsets;
  EXPECT_EQ(DecodeToUtf16WithOffsets("\xE4\xB8"
                                     "a\xE4\xB8\xAD",
                                     65001, offsets),
            u"\uFFFDa\u4E2D");
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(DecodeToUtf16WithOffsets("a\0b\0"s, 1200, offsets), u"ab");
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(DecodeToUtf16("b\x81 c"), u"b\uFFFD c");
}

}  // namespace
}  // namespace quorlin
