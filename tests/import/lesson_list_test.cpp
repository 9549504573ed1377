/*
 * Tests LessonListFromPlan, which turns a plan file's bytes into one GBK Text whose lessons are
 * joined by "|". The inputs cover UTF-8, GBK or GB18030, and UTF-16 in either byte order with or
 * without a byte-order mark. The tests also check the PlanNotes it fills: where a zero byte cut
 * the text, which characters the store cannot keep, and whether the last character was cut off.
 * Utf16Bytes and Utf8Bytes build the inputs, and expected values pass through Gbk before
 * comparing. The last test feeds each plan to StreamedLessonList in pieces and requires either
 * exactly the whole-file result or a refusal, and a refusal only for the forms that need the whole
 * file.
 */
#include "import/lesson_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/gbk.h"

namespace quorlin {
namespace {

using namespace std::string_literals;
using testing::Gbk;
using testing::Utf8;

// Writes the byte-order mark for the chosen order, then each code unit as two bytes in that order;
// for example u'a' (0x0061) gives 61 00 little-endian and 00 61 big-endian. An emoji is already
// two surrogate units in the u16string, so it becomes four bytes. Cases that want no mark drop it
// with substr(2).
std::string Utf16Bytes(std::u16string_view units, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : units) {
    char high = static_cast<char>(unit >> 8);
    char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// Building a std::string from a const char* stops at the first zero byte, so cases that need an
// embedded zero use "s literals instead of this helper.
std::string Utf8Bytes(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(LessonListFromPlan, JoinsThePlanLinesWithBars) {
  // Each case pairs raw plan bytes with the expected lessons written in UTF-8. CR LF, a lone LF
  // and a lone CR each end a line. A final line end adds no empty lesson, but a blank line adds
  // one: "a\r\nb\r\n\r\n" gives "a|b|".
  const struct {
    const char* what;
    std::string plan;
    const char8_t* lessons;
  } cases[] = {
      {"two lines, each ended", Utf8Bytes(u8"第1课 时态\r\n第2课 从句\r\n"), u8"第1课 时态|第2课 从句"},
      {"two lines, the last not ended", Utf8Bytes(u8"第1课 时态\r\n第2课 从句"), u8"第1课 时态|第2课 从句"},
      {"a trailing blank line keeps one bar", "a\r\nb\r\n\r\n", u8"a|b|"},
      {"a blank line in the middle is an empty lesson", "a\r\n\r\nb", u8"a||b"},
      {"a blank first line", "\r\na", u8"|a"},
      {"a bar inside a line stays", "a|b\r\nc", u8"a|b|c"},
      {"a lone bar", "|", u8""},
      {"億 at the very end stays whole", Utf8Bytes(u8"a\r\n億"), u8"a|億"},
      {"億 before the last line end stays whole", Utf8Bytes(u8"墊\r\n億\r\n"), u8"墊|億"},
      {"an empty file", "", u8""},
      {"only a line end", "\r\n", u8""},
      {"lone LF ends lines", "a\nb\n", u8"a|b"},
      {"lone CR ends lines", "a\rb", u8"a|b"},
      {"every kind of line end in one file", "a\r\nb\nc\rd\n\re", u8"a|b|c|d||e"},
      {"CR before CR LF is two line ends", "a\r\r\nb", u8"a||b"},
      {"bytes after a zero byte play no part", "a\r\nb\0c\r\nd"s, u8"a|b"},
      {"a UTF-8 byte-order mark is skipped", Utf8Bytes(u8"\uFEFF第1课\r\n第2课\r\n"), u8"第1课|第2课"},
      {"a second byte-order mark is a character", Utf8Bytes(u8"\uFEFF\uFEFFa"), u8"\uFEFFa"},
      {"characters GBK lacks are kept", Utf8Bytes(u8"a😀b\u200Bc 한국어 𠀀"), u8"a😀b\u200Bc 한국어 𠀀"},
      {"lessons ending in an emoji", Utf8Bytes(u8"第1课😀\r\n😀\r\n"), u8"第1课😀|😀"},
      {"a GBK file's private-use character keeps its bytes", "\xA8\xBF\r\n\xD6\xD0", u8"\uE7C8|中"},
      {"a GB18030 file", "\xD6\xD0\x94\x39\xFC\x36\r\n\x81\x39\xEE\x39", u8"中😀|㐀"},
      {"UTF-16 LE", Utf16Bytes(u"第1课\r\n第2课\r\n", false), u8"第1课|第2课"},
      {"UTF-16 BE", Utf16Bytes(u"第1课\n億", true), u8"第1课|億"},
      {"UTF-16 up to its first zero unit", Utf16Bytes(u"a\nb\0c"s, false), u8"a|b"},
      {"UTF-16 cut off in a unit", Utf16Bytes(u"ab", false) + "c", u8"ab?"},
      {"UTF-16 with only its mark", "\xFF\xFE", u8""},
      {"UTF-16 holding an emoji", Utf16Bytes(u"a😀\r\nb", true), u8"a😀|b"},
      {"UTF-16 LE without a mark", Utf16Bytes(u"第1课\r\n第2课\r\n", false).substr(2), u8"第1课|第2课"},
      {"UTF-16 BE without a mark", Utf16Bytes(u"第1课\r\n第2课\r\n", true).substr(2), u8"第1课|第2课"},
      {"UTF-16 without a mark, only line ends ASCII", Utf16Bytes(u"时态\r\n从句一\r\n最后", false).substr(2),
       u8"时态|从句一|最后"},
      {"UTF-16 without a mark up to its first zero unit", Utf16Bytes(u"a\nb\0c"s, true).substr(2), u8"a|b"},
      {"a stray zero byte is no UTF-16", "ab\0cdefgh"s, u8"ab"},
      {"zero bytes after the text are no UTF-16", "abc\0\0\0\0\0\0\0"s, u8"abc"},
      {"a block of zero bytes is no UTF-16", "abc\0\0\0\0\0\0\0def"s, u8"abc"},
      {"a GBK file", Gbk(u8"第1课 时态\r\n第2课 从句\r\n"), u8"第1课 时态|第2课 从句"},
      {"a GBK file ending in 億", Gbk(u8"课\r\n億\r\n"), u8"课|億"},
  };
  // SCOPED_TRACE names the failing case, and Utf8(lessons) prints the actual GBK result readably.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Text lessons = LessonListFromPlan(c.plan);
    EXPECT_EQ(lessons, Gbk(c.lessons)) << Utf8(lessons);
  }
}

TEST(LessonListFromPlan, NeverHandsALineBreakToTheStore) {
  // Each input is made mostly of line ends in several mixes, including big-endian UTF-16; the
  // result must hold no CR or LF at all.
  for (std::string plan : {"\r"s, "\n"s, "\r\r\n\n"s, "x\xFF\r\n\ry"s, Utf16Bytes(u"\r\n\n\r", true)}) {
    Text lessons = LessonListFromPlan(plan);
    EXPECT_EQ(lessons.find_first_of("\r\n"), Text::npos) << Utf8(lessons);
  }
}

TEST(LessonListFromPlan, NotesACutAtAZeroByteAndWhatTheStoreCannotKeep) {
  const struct {
    const char* what;
    std::string plan;
    // zeroByteAt is the byte offset of a zero byte that has text after it, and stays empty when
    // only zeros follow. In "a\r\nb\0c" that offset is 4. In little-endian UTF-16 "ab\0c", the
    // mark takes bytes 0-1 and a, b take 2-5, so the zero unit is at 6.
    std::optional<size_t> zeroByteAt;
    // unkept lists each such character once, in the order first seen: "ǹ\r\nḿǹ" yields "ǹḿ".
    std::u32string unkept;
  } cases[] = {
      {"no zero byte", "a\r\nb", std::nullopt, U""},
      {"text after a zero byte", "a\r\nb\0c"s, 4, U""},
      {"a zero byte first", "\0abc"s, 0, U""},
      {"only zero bytes after the text", "a\r\n\0\0\0"s, std::nullopt, U""},
      {"a zero unit in UTF-16", Utf16Bytes(u"ab\0c"s, false), 6, U""},
      {"a zero unit in UTF-16 without a mark", Utf16Bytes(u"a\r\nb\0c"s, true).substr(2), 8, U""},
      {"UTF-16 ending in zero units", Utf16Bytes(u"ab\0\0"s, false), std::nullopt, U""},
      {"characters only two-byte codes of GB18030 hold", Utf8Bytes(u8"ǹ\r\nḿǹ"), std::nullopt, U"ǹḿ"},
      {"in UTF-16 too", Utf16Bytes(u"\u2FF0", true), std::nullopt, U"\u2FF0"},
      {"a UTF-8 replacement character is no text of the plan", Utf8Bytes(u8"a\uFFFD"), std::nullopt, U""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlanNotes notes;
    LessonListFromPlan(c.plan, &notes);
    EXPECT_EQ(notes.zeroByteAt, c.zeroByteAt);
    EXPECT_EQ(notes.unkept, c.unkept);
  }
}

// "第1课\r\n第2课" is 16 UTF-8 bytes, with each Chinese character taking 3. Keeping 15 or 14 bytes
// cuts the final 课, so the result ends "第2" and lastCharacterCut is set. "第1课\r\n第" cut to 10
// bytes leaves one byte of 第, so the result is "第1课" with no trailing bar.
TEST(LessonListFromPlan, ReadsUtf8CutInItsLastCharacterWithoutThatCharacter) {
  const struct {
    const char* what;
    std::string plan;
    const char8_t* lessons;
    bool cut;
  } cases[] = {
      {"two of three bytes", Utf8Bytes(u8"第1课\r\n第2课").substr(0, 15), u8"第1课|第2", true},
      {"one of three bytes", Utf8Bytes(u8"第1课\r\n第2课").substr(0, 14), u8"第1课|第2", true},
      {"three of four bytes", Utf8Bytes(u8"学\r\n😀").substr(0, 8), u8"学", true},
      {"one of two bytes", Utf8Bytes(u8"课\r\né").substr(0, 6), u8"课", true},
      {"after a line end", Utf8Bytes(u8"第1课\r\n第").substr(0, 10), u8"第1课", true},
      {"a whole plan", Utf8Bytes(u8"第1课\r\n第2课"), u8"第1课|第2课", false},
      {"a whole plan ending in ASCII", Utf8Bytes(u8"第1课\r\nab"), u8"第1课|ab", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlanNotes notes;
    EXPECT_EQ(LessonListFromPlan(c.plan, &notes), Gbk(c.lessons));
    EXPECT_EQ(notes.lastCharacterCut, c.cut);
  }
}

TEST(LessonListFromPlan, ReadsGbkEndingInWhatLooksLikeACutUtf8CharacterAsGbk) {
  // A lone C4 at the end would begin a two-byte UTF-8 character, yet the plan before it is no UTF-8.
  const std::string plan = Gbk(u8"第1课\r\n课") + "\xC4";
  PlanNotes notes;
  const Text lessons = LessonListFromPlan(plan, &notes);
  // Only the prefix is compared; the test leaves open what the trailing byte becomes once the plan
  // is read as GBK.
  EXPECT_EQ(lessons.substr(0, Gbk(u8"第1课|课").size()), Gbk(u8"第1课|课"));
  EXPECT_FALSE(notes.lastCharacterCut);
}

// Read in pieces of any size, a plan gives the lessons and notes it gives read whole, or says that it needs
// the whole file: only for the forms that do.
TEST(StreamedLessonList, GivesWhatTheWholePlanGivesOrAsksForIt) {
  const struct {
    const char* what;
    std::string plan;
    bool streamed;
  } cases[] = {
      {"empty", "", true},
      {"one byte", "a", true},
      {"a line end", "\r\n", true},
      {"lines", Utf8Bytes(u8"第1课 时态\r\n第2课 从句\r\n"), true},
      {"CR LF split anywhere", Utf8Bytes(u8"a\r\nb\rc\n\r\nd|"), true},
      {"a UTF-8 byte-order mark", Utf8Bytes(u8"\uFEFF第1课\r\n"), true},
      {"only a UTF-8 byte-order mark", "\xEF\xBB\xBF", true},
      {"cut in its last character", Utf8Bytes(u8"第1课\r\n第2课").substr(0, 15), true},
      {"cut after a line end", Utf8Bytes(u8"第1课\r\n第").substr(0, 10), true},
      {"a cut character as the whole plan", Utf8Bytes(u8"第").substr(0, 2), true},
      {"characters the store cannot keep", Utf8Bytes(u8"ǹ\r\nḿǹ"), true},
      {"GBK", Gbk(u8"第1课\r\n课"), false},
      {"GBK ending in what looks like a cut UTF-8 character", Gbk(u8"第1课\r\n课") + "\xC4", false},
      {"a zero byte", "a\r\nb\0c"s, false},
      {"a UTF-16 byte-order mark", Utf16Bytes(u"ab", false), false},
      {"big-endian UTF-16", Utf16Bytes(u"ab", true), false},
      {"only a UTF-16 byte-order mark", "\xFF\xFE", false},
  };
  for (const auto& c : cases) {
    // Sizes 1 to 7 put piece boundaries inside multi-byte characters, CR LF pairs and the
    // three-byte mark. Every plan here is shorter than 64 bytes, so that size hands each one over
    // in a single piece.
    for (size_t pieceSize : {1, 2, 3, 4, 5, 7, 64}) {
      SCOPED_TRACE(std::string(c.what) + ", in pieces of " + std::to_string(pieceSize));
      PlanNotes notes;
      // Both note sets start with the same character, so the test can see that a finished stream
      // adds to unkept as the whole-file call does, and that a refused stream leaves the notes as
      // they were.
      notes.unkept = U"ḿ";  // from the file's name
      // The stream is told the plan's total size before any bytes arrive.
      StreamedLessonList stream(c.plan.size());
      bool usable = true;
      // Either Add returning false or Finish returning no value counts as asking for the whole
      // file. Once Add refuses, no more pieces are fed and Finish is not called.
      for (size_t at = 0; at < c.plan.size() && usable; at += pieceSize)
        usable = stream.Add(std::string_view(c.plan).substr(at, pieceSize));
      std::optional<Text> lessons = usable ? stream.Finish(&notes) : std::nullopt;
      ASSERT_EQ(lessons.has_value(), c.streamed);
      PlanNotes wholeNotes;
      wholeNotes.unkept = U"ḿ";
      const Text whole = LessonListFromPlan(c.plan, &wholeNotes);
      if (!lessons) {
        EXPECT_EQ(notes.unkept, U"ḿ");
        EXPECT_FALSE(notes.lastCharacterCut);
        continue;
      }
      EXPECT_EQ(*lessons, whole);
      EXPECT_EQ(notes.unkept, wholeNotes.unkept);
      EXPECT_EQ(notes.lastCharacterCut, wholeNotes.lastCharacterCut);
      // Plans holding a zero byte are among those that ask for the whole file, so a streamed
      // result never reports a zero-byte cut.
      EXPECT_EQ(notes.zeroByteAt, std::nullopt);
    }
  }
}

}  // namespace
}  // namespace quorlin
