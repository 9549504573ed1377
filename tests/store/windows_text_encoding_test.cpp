// The system's code-page conversions that the Windows build uses instead of ICU's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/text_encoding.h"

namespace quorlin {
namespace {

using namespace std::string_literals;

TEST(WindowsTextEncoding, GbkAndUtf8RoundTrip) {
  EXPECT_EQ(ConvertUtf8ToGbk("\xE4\xB8\xAD\xE6\x96\x87 ab"), "\xD6\xD0\xCE\xC4 ab");
  EXPECT_EQ(ConvertGbkToUtf8("\xD6\xD0\xCE\xC4 ab"), "\xE4\xB8\xAD\xE6\x96\x87 ab");
  EXPECT_EQ(DecodeToUtf16("\xD6\xD0"s, 936), u"\u4E2D");
  EXPECT_EQ(EncodeFromUtf16(u"\u4E2D", kTextCodePage), "\xD6\xD0");
  EXPECT_EQ(ConvertUtf8ToGbk("a\0b"s), "a");
}

TEST(WindowsTextEncoding, WhatTheCodePageLacksBecomesAQuestionMark) {
  struct Case {
    const char* what;
    std::u16string units;
    unsigned codePage;
    std::string bytes;
  };
  const Case cases[] = {
      {"a lone high surrogate", u"a\xD800", 936, "a?"},
      {"a lone low surrogate in UTF-8", u"a\xDC00", 65001, "a?"},
      {"a byte-order mark in GBK", u"\uFEFFa", 936, "?a"},
      {"U+FFFD in the store's code page", u"\uFFFDa", kTextCodePage, "?a"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeFromUtf16(c.units, c.codePage), c.bytes) << c.what;
}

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

TEST(WindowsTextEncoding, BytesThatAreNoTextBecomeOneReplacementEachWithTheirOffsets) {
  std::vector<int32_t> offsets;
  EXPECT_EQ(DecodeToUtf16WithOffsets("a\xD6\xD0"
                                     "b\x81 c",
                                     936, offsets),
            u"a\u4E2D"
            "b\uFFFD c");
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 1, 3, 4, 5, 6}));
  EXPECT_EQ(DecodeToUtf16WithOffsets("\xE4\xB8"
                                     "a\xE4\xB8\xAD",
                                     65001, offsets),
            u"\uFFFDa\u4E2D");
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(DecodeToUtf16WithOffsets("a\0b\0"s, 1200, offsets), u"ab");
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(DecodeToUtf16("b\x81 c"), u"b\uFFFD c");
  EXPECT_EQ(DecodeToUtf16("abc", 12345), u"");
}

TEST(WindowsTextEncoding, StrictUtf8RefusesMalformedInput) {
  EXPECT_EQ(DecodeStrictUtf8("a\0\xE4\xB8\xAD"s), u"a\0\u4E2D"s);
  EXPECT_EQ(DecodeStrictUtf8("\xC3"), std::nullopt);
  EXPECT_EQ(DecodeStrictUtf8(""), u"");
  EXPECT_EQ(ConvertValidUtf8ToGbk("\xE4\xB8\xAD"), "\xD6\xD0");
  EXPECT_EQ(ConvertValidUtf8ToGbk("\xFF"), std::nullopt);
}

}  // namespace
}  // namespace quorlin
