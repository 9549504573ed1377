// What every conversion back end promises: ICU's, which the application uses everywhere, and the
// system's, which the store alone uses on Windows. Both builds run these cases. GBK bytes are spelled out
// in hex: the readable test helper rests on the very conversion under test.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store/text/text_encoding.h"

namespace quorlin {
namespace {

using namespace std::string_literals;

TEST(TextEncodingContract, Utf8AndTheTextCodePageConvertBothWays) {
  EXPECT_EQ(ConvertUtf8ToGbk("\xE4\xB8\xAD\xE6\x96\x87 ab"), "\xD6\xD0\xCE\xC4 ab");
  EXPECT_EQ(ConvertGbkToUtf8("\xD6\xD0\xCE\xC4 ab"), "\xE4\xB8\xAD\xE6\x96\x87 ab");
  EXPECT_EQ(DecodeToUtf16("\xD6\xD0"s, 936), u"\u4E2D");
  EXPECT_EQ(EncodeFromUtf16(u"\u4E2D", kTextCodePage), "\xD6\xD0");
  EXPECT_EQ(ConvertUtf8ToGbk("a\0b"s), "a");
  EXPECT_EQ(DecodeToUtf16("abc", 12345), u"");
}

TEST(TextEncodingContract, WhatTheCodePageLacksBecomesAQuestionMark) {
  const struct {
    const char* what;
    std::u16string units;
    unsigned codePage;
    std::string bytes;
  } cases[] = {
      {"a lone high surrogate", u"a\xD800", 936, "a?"},
      {"a lone low surrogate in UTF-8", u"a\xDC00", 65001, "a?"},
      {"a byte-order mark in GBK", u"\uFEFFa", 936, "?a"},
      {"U+FFFD in the store's code page", u"\uFFFDa", kTextCodePage, "?a"},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeFromUtf16(c.units, c.codePage), c.bytes) << c.what;
}

TEST(TextEncodingContract, BytesThatAreNoTextBecomeOneReplacementEachWithTheirOffsets) {
  std::vector<int32_t> offsets{99};
  // a 中 b, then a lead byte without a valid second byte
  EXPECT_EQ(DecodeToUtf16WithOffsets("a\xD6\xD0"
                                     "b\x81 c",
                                     936, offsets),
            u"a\u4E2D"
            "b\uFFFD c");
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 1, 3, 4, 5, 6}));
}

TEST(TextEncodingContract, StrictUtf8RefusesMalformedInput) {
  EXPECT_EQ(DecodeStrictUtf8("a\0\xE4\xB8\xAD"s), u"a\0\u4E2D"s);
  EXPECT_EQ(DecodeStrictUtf8("\xC3"), std::nullopt);
  EXPECT_EQ(DecodeStrictUtf8(""), u"");
  EXPECT_EQ(ConvertValidUtf8ToGbk("\xE4\xB8\xAD"), "\xD6\xD0");
  EXPECT_EQ(ConvertValidUtf8ToGbk("\xFF"), std::nullopt);
}

}  // namespace
}  // namespace quorlin
