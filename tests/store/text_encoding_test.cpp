/*
 * Checks the text_encoding conversions in detail. These are UTF-8 to GBK, decoding a chosen code
 * page to UTF-16 with or without byte offsets, encoding UTF-16 back, strict UTF-8 checks, and a
 * piecewise encoder that must match the one-shot call. The store's code page, kTextCodePage, is
 * checked to read every one- and two-byte text as code page 936 does, to write what GBK lacks as
 * four-byte forms that read back, and to list characters it cannot keep. The last tests show the
 * double-byte scanning helpers never split those forms, and that the forms survive a round trip
 * through TaskStore.
 */
#include "store/text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/task_store.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using namespace std::string_literals;

// Joins times copies of text; a count of zero or less gives an empty string.
std::string Repeat(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// ICU's conversions beyond what text_encoding_contract_test.cpp holds every back end to. These cases
// spell GBK bytes out in hex: the readable test helper rests on the very conversion under test.
TEST(ConvertUtf8ToGbk, ConvertsTheTextUpToItsFirstZeroByte) {
  // Bad or cut-off UTF-8 becomes a single ? per bad spot. Conversion stops at the first zero byte,
  // so a leading zero gives an empty result.
  const struct {
    const char* what;
    std::string utf8;
    std::string gbk;
  } cases[] = {
      {"empty", "", ""},
      {"ASCII, CR LF and | unchanged", "a|b\r\nc d", "a|b\r\nc d"},
      {"億 keeps its second byte |", "\xE5\x84\x84", "\x83|"},
      {"a byte-order mark, which GBK lacks, in its four-byte form",
       "\xEF\xBB\xBF"
       "a",
       "\x84\x31\x95\x33"
       "a"},
      {"zero-width space, which ICU would drop",
       "a\xE2\x80\x8B"
       "b",
       "a\x81\x36\xA4\x37"
       "b"},
      {"a character outside the BMP",
       "a\xF0\x9F\x98\x80"
       "b",
       "a\x94\x39\xFC\x36"
       "b"},
      {"a stray continuation byte",
       "a\x80"
       "b",
       "a?b"},
      {"a byte that never starts UTF-8",
       "a\xFF"
       "b",
       "a?b"},
      {"cut off in the middle of a sequence", "a\xE4\xB8", "a?"},
      {"a sequence cut short before ASCII",
       "\xE4\xB8"
       "a",
       "?a"},
      {"a zero byte first", "\0ab"s, ""},
  };
  // SCOPED_TRACE tags each failure with its row's label, since all rows share one EXPECT.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ConvertUtf8ToGbk(c.utf8), c.gbk);
  }
}

// Only checks that the result has at least one byte and that every byte is ?, without fixing how
// many ? a bad sequence gives.
TEST(ConvertUtf8ToGbk, GbkFedInsteadOfUtf8ComesOutAsQuestionMarks) {
  // 中文 in GBK is not UTF-8: every byte is invalid.
  Text result = ConvertUtf8ToGbk("\xD6\xD0\xCE\xC4");
  EXPECT_EQ(result.find_first_not_of('?'), Text::npos);
  EXPECT_FALSE(result.empty());
}

// The rows use 936 for GBK and 65001 for UTF-8, as their labels say.
TEST(DecodeToUtf16, DecodesTheChosenCodePage) {
  const struct {
    const char* what;
    std::string text;
    unsigned codePage;
    std::u16string units;
  } cases[] = {
      {"UTF-8 by default",
       "\xE4\xB8\xAD"
       "a",
       65001,
       u"\u4E2D"
       "a"},
      {"GBK",
       "\xD6\xD0"
       "a",
       936,
       u"\u4E2D"
       "a"},
      {"invalid UTF-8 becomes U+FFFD", "\xFF", 65001, u"\uFFFD"},
      {"a GBK lead byte without its second byte", "a\x81", 936, u"a\uFFFD"},
      {"up to the first zero byte", "a\0b"s, 65001, u"a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeToUtf16(c.text, c.codePage), c.units);
  }
  // Called with no code page, DecodeToUtf16 reads the bytes as UTF-8.
  EXPECT_EQ(DecodeToUtf16("\xE4\xB8\xAD"), u"\u4E2D");
}

TEST(EncodeFromUtf16, EncodesUpToTheFirstZeroUnitWithQuestionMarksForWhatIsMissing) {
  // Each lone surrogate becomes one ?, a zero unit ends the input, and a code page the function
  // does not know gives an empty string.
  const struct {
    const char* what;
    std::u16string units;
    unsigned codePage;
    std::string text;
  } cases[] = {
      {"GBK", u"\u4E2D\u6587", 936, "\xD6\xD0\xCE\xC4"},
      {"a lone high surrogate",
       u"a\xD83D"
       "b",
       936, "a?b"},
      {"a lone low surrogate", u"a\xDE00", 936, "a?"},
      {"up to the first zero unit", u"a\0b"s, 936, "a"},
      {"UTF-8", u"\u4E2D", 65001, "\xE4\xB8\xAD"},
      {"an unknown code page gives nothing", u"abc", 4242, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EncodeFromUtf16(c.units, c.codePage), c.text);
  }
}

TEST(DecodeToUtf16WithOffsets, GivesTheByteOffsetOfEveryUnit) {
  // The stale 99 must be cleared on empty input. In the second call there is one offset per UTF-16
  // unit: 0 for a, 1 twice for the emoji's pair, 5 for 中 after the four-byte form, and 7 for b.
  std::vector<int32_t> offsets{99};
  EXPECT_EQ(DecodeToUtf16WithOffsets("", 936, offsets), u"");
  EXPECT_TRUE(offsets.empty());

  // Both halves of a surrogate pair come from the start of their four-byte form.
  EXPECT_EQ(DecodeToUtf16WithOffsets("a\x94\x39\xFC\x36\xD6\xD0"
                                     "b",
                                     kTextCodePage, offsets),
            u"a\U0001F600\u4E2D"
            "b");
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 1, 1, 5, 7}));
}

// Only validity is checked. A zero byte counts as an ordinary character here, unlike in the
// converters that stop at it.
TEST(DecodeStrictUtf8, AcceptsOnlyWellFormedUtf8) {
  const struct {
    const char* what;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"empty", "", true},
      {"ASCII", "abc\r\n", true},
      {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87", true},
      {"a zero byte is a character", "a\0b"s, true},
      {"GBK", "\xD6\xD0\xCE\xC4", false},
      {"cut off at the end", "a\xE4\xB8", false},
      {"overlong", "\xC0\xAF", false},
      {"an encoded surrogate", "\xED\xA0\x80", false},
      {"a stray continuation byte", "\x80", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<std::u16string> units = DecodeStrictUtf8(c.bytes);
    EXPECT_EQ(units.has_value(), c.valid);
  }
}

// Unlike ConvertUtf8ToGbk, bad input gives nullopt instead of ?, and a zero byte is kept, but a
// character the code page lacks still becomes ?. The 5000-repeat row turns each two-byte UTF-8
// character into four bytes, so the output can be twice the input size.
TEST(ConvertValidUtf8ToGbk, ConvertsWellFormedUtf8AndRefusesTheRest) {
  const struct {
    const char* what;
    std::string utf8;
    std::optional<std::string> gbk;
  } cases[] = {
      {"empty", "", ""},
      {"Chinese and line ends", "\xE4\xB8\xAD\r\n\xE6\x96\x87", "\xD6\xD0\r\n\xCE\xC4"},
      {"a byte-order mark in its four-byte form",
       "\xEF\xBB\xBF"
       "a",
       "\x84\x31\x95\x33"
       "a"},
      {"a character outside the BMP in its four-byte form", "\xF0\x9F\x98\x80", "\x94\x39\xFC\x36"},
      {"ǹ, which only a two-byte code of GB18030 holds, becomes ?", "\xC7\xB9", "?"},
      {"far more room than in UTF-8", Repeat("\xD8\xA7", 5000), Repeat("\x81\x31\x83\x39", 5000)},
      {"U+FFFD stays ?", "\xEF\xBF\xBD", "?"},
      {"a zero byte is kept", "a\0b"s, "a\0b"s},
      {"GBK", "\xD6\xD0\xCE\xC4", std::nullopt},
      {"cut off at the end", "a\xE4\xB8", std::nullopt},
      {"a stray continuation byte", "a\x80", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ConvertValidUtf8ToGbk(c.utf8), c.gbk);
  }
}

// Given in pieces of every size, split inside characters too, the text converts as when given whole.
TEST(ValidUtf8ToGbkEncoder, ConvertsPiecesAsTheWholeText) {
  // The texts include empty input, four-byte forms, a zero byte, plain GBK bytes, a cut-off end
  // and a stray byte between characters, so bad input must also fail the same way when split.
  const std::string texts[] = {
      "",
      "\xE4\xB8\xAD\r\n\xE6\x96\x87",
      "\xEF\xBB\xBF"
      "a\xF0\x9F\x98\x80\xC7\xB9"
      "b",
      Repeat("\xD8\xA7", 300) + "\xE4\xB8\xAD",
      "a\0b"s,
      "\xD6\xD0\xCE\xC4",
      "a\xE4\xB8",
      "\xE4\xB8\xAD\x80\xE4\xB8\xAD",
  };
  for (const std::string& text : texts) {
    for (size_t pieceSize : {1, 2, 3, 5, 1000}) {
      SCOPED_TRACE(::testing::PrintToString(text) + " in pieces of " + std::to_string(pieceSize));
      // Both lists start with x, so the check also shows the encoder and the one-shot call treat
      // earlier contents alike.
      std::u32string unkept = U"x";
      std::u32string unkeptWhole = U"x";
      // The encoder is given the total size first. Pieces of 1, 2, 3 and 5 bytes split multi-byte
      // characters, and 1000 passes short texts as a single piece.
      ValidUtf8ToGbkEncoder encoder(text.size());
      for (size_t at = 0; at < text.size(); at += pieceSize)
        encoder.Add(std::string_view(text).substr(at, pieceSize));
      EXPECT_EQ(encoder.Finish(&unkept), ConvertValidUtf8ToGbk(text, &unkeptWhole));
      EXPECT_EQ(unkept, unkeptWhole);
    }
  }
}

// The store's text: GBK for what GBK has, GB18030's four-byte forms for the rest, read back the same.
TEST(TextCodePage, KeepsWhatGbkLacksInFourByteForms) {
  const struct {
    const char* what;
    std::u16string units;
    std::string text;
  } cases[] = {
      {"ASCII and line ends", u"a|b\r\n", "a|b\r\n"},
      {"中文 as in GBK", u"\u4E2D\u6587", "\xD6\xD0\xCE\xC4"},
      {"億, whose second byte is |", u"\u5104", "\x83|"},
      {"the euro sign in GBK's one byte", u"\u20AC", "\x80"},
      {"A8BF read as GBK reads it, a private-use character", u"\uE7C8", "\xA8\xBF"},
      {"an emoji", u"\U0001F600", "\x94\x39\xFC\x36"},
      {"a rare Han character outside the BMP", u"\U00020000", "\x95\x32\x82\x36"},
      {"a Han character of extension A", u"\u3400", "\x81\x39\xEE\x39"},
      {"Korean", u"\uD55C", "\x83\x36\x84\x33"},
      {"the first four-byte form", u"\u0080", "\x81\x30\x81\x30"},
      {"the last four-byte form", u"\U0010FFFF", "\xE3\x32\x9A\x35"},
      {"a byte-order mark", u"\uFEFF", "\x84\x31\x95\x33"},
      {"after the euro sign's one byte", u"\u20AC\U0001F600", "\x80\x94\x39\xFC\x36"},
      {"after U+F8F5, which GBK writes as 0xFF", u"\uF8F5\u3400", "\xFF\x81\x39\xEE\x39"},
      {"after the euro sign and a Chinese character", u"\u20AC\u4E2D\U0001F600",
       "\x80\xD6\xD0\x94\x39\xFC\x36"},
      {"far more room than GBK's two bytes a unit", std::u16string(5000, u'\u0627'),
       Repeat("\x81\x31\x83\x39", 5000)},
  };
  // Each row must encode with nothing unkept and decode back to the same units, covering both
  // GBK's range and the four-byte range.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::u32string unkept;
    EXPECT_EQ(EncodeFromUtf16(c.units, kTextCodePage, &unkept), c.text);
    EXPECT_TRUE(unkept.empty());
    EXPECT_EQ(DecodeToUtf16(c.text, kTextCodePage), c.units);
  }
}

TEST(TextCodePage, ListsEachCharacterItCannotKeepOnce) {
  // GB18030 has these only as two-byte codes, which GBK reads as private-use characters. U+FFFD and a lone
  // surrogate are no characters of the text and are not listed.
  std::u32string unkept = U"\u1E3F";
  // unkept already holds U+1E3F, which the input also holds, so it is not added again. U+01F9
  // appears twice but is listed once. U+FFFD and the lone surrogate give ? without being listed.
  EXPECT_EQ(EncodeFromUtf16(u"a\u01F9b\u1E3F\u01F9\u2FF0\uFFFD"
                            u"\xD800",
                            kTextCodePage, &unkept),
            "a?b?????");
  EXPECT_EQ(unkept, U"\u1E3F\u01F9\u2FF0");
}

// Every text the store held in GBK reads as before, and every character GBK has is written as before.
TEST(TextCodePage, AgreesWithGbkOnEverythingGbkHolds) {
  // Every byte from 0x01 up, and every pair whose first byte is 0x80 or higher, is decoded both
  // ways. Each text read differently is kept, so a failure names them all.
  std::vector<std::string> texts;
  for (int first = 0x01; first <= 0xFF; ++first) {
    texts.emplace_back(1, static_cast<char>(first));
    for (int second = 0x01; first >= 0x80 && second <= 0xFF; ++second)
      texts.push_back({static_cast<char>(first), static_cast<char>(second)});
  }
  std::vector<std::string> readOtherwise;
  for (const std::string& text : texts) {
    if (DecodeToUtf16(text, kTextCodePage) != DecodeToUtf16(text, 936)) readOtherwise.push_back(text);
  }
  EXPECT_EQ(readOtherwise, std::vector<std::string>{});

  // What GBK lacks is a four-byte form that reads back as the character, or '?' with the character listed
  // as unkept (U+FFFD alone stays '?' unlisted).
  std::u16string writtenOtherwise;
  std::u16string lost;
  // Goes through every BMP character except surrogates, encoding each as GBK and in kTextCodePage.
  for (char32_t c = 1; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::u16string character(1, static_cast<char16_t>(c));
    const Text gbk = EncodeFromUtf16(character, 936);
    std::u32string unkept;
    const Text text = EncodeFromUtf16(character, kTextCodePage, &unkept);
    // A character counts as one GBK holds when GBK does not turn it into ?, and ? itself counts
    // too. Such characters must encode byte for byte the same.
    if (gbk != "?" || c == u'?') {
      if (text != gbk) writtenOtherwise += character;
    } else if (!(text.size() == 4 && DecodeToUtf16(text, kTextCodePage) == character) &&
               !(text == "?" && (unkept == std::u32string(1, c) || c == 0xFFFD))) {
      lost += character;
    }
  }
  EXPECT_EQ(writtenOtherwise, u"");
  EXPECT_EQ(lost, u"");
}

// The double-byte scan steps over a four-byte form as two pairs. Their second bytes are digits, never a
// separator, so no separator is found inside a form and none is hidden by one, wherever the scan enters it.
TEST(FourByteForms, AreNeverSplitByTheDoubleByteScan) {
  const char16_t* const characters[] = {u"\U0001F600", u"\U00020000", u"\u3400", u"\uD55C",
                                        u"\u0080",     u"\U0010FFFF", u"\uFEFF"};
  // Prefixes that enter the forms from different starting points: ASCII, a GBK pair, the single
  // byte 0x80, and a pair followed by another form.
  const Text before[] = {"a", "\xD6\xD0", "\x80", "\xD6\xD0\x94\x39\xFC\x36"};
  for (const char16_t* character : characters) {
    const Text form = EncodeFromUtf16(character, kTextCodePage);
    ASSERT_EQ(form.size(), 4u);
    for (char separator : {'|', ',', '[', ']', '=', '\r', '\n'}) {
      for (const Text& start : before) {
        // Each text is prefix, form, separator, two forms, separator, then x. So the first
        // separator is at start.size() + 4 and the last is the byte just before x.
        const Text text = start + form + separator + form + form + separator + "x";
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(FindChar(text, separator), start.size() + 4);
        EXPECT_EQ(FindLastChar(text, separator), text.size() - 2);
        EXPECT_EQ(SplitList(text, separator), (std::vector<Text>{start + form, form + form, "x"}));
        EXPECT_TRUE(EndsOnCharBoundary(start + form));
      }
    }
  }
}

// Names and lessons hold emoji, Korean and rare Han characters, made with the Gbk helper and read
// back through the store. A trailing | gives no empty lesson, and a comma inside a lesson stays
// part of it.
TEST(FourByteForms, GoThroughTheStoreInTaskNamesAndLessons) {
  const struct {
    const char8_t* name;
    const char8_t* lessons;
    std::vector<const char8_t*> read;
  } cases[] = {
      {u8"计划😀", u8"第1课 😀|第2课", {u8"第1课 😀", u8"第2课"}},
      {u8"😀", u8"😀|😀😀|", {u8"😀", u8"😀😀"}},
      {u8"한국어 𠀀", u8"한국어|𠀀,㐀|\uFEFF", {u8"한국어", u8"𠀀,㐀", u8"\uFEFF"}},
  };
  testing::TempFolder folder;
  TaskStore store(StoreFileIn(folder.Path()));
  std::vector<Text> names;
  for (const auto& c : cases) {
    const Text name = testing::Gbk(c.name);
    SCOPED_TRACE(testing::Utf8(name));
    ASSERT_TRUE(testing::WriteTask(store, name, testing::Gbk(c.lessons), "0"));
    names.push_back(name);
    std::vector<Text> read;
    for (const char8_t* lesson : c.read) read.push_back(testing::Gbk(lesson));
    EXPECT_EQ(testing::ReadLessonList(store, name), read);
    EXPECT_EQ(testing::ReadCompletionList(store, name), std::vector<Text>{"0"});
  }
  // Task names are listed in the order they were written.
  EXPECT_EQ(TaskStore::ListTaskNames(store.StorePath()), names);
}

}  // namespace
}  // namespace quorlin
