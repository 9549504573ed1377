#include "store/text/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <utility>
#include <vector>

#include "support/gbk.h"

namespace quorlin {
namespace {

using testing::Gbk;

constexpr size_t npos = std::string_view::npos;

std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const char c : bytes) hex += "0123456789ABCDEF"[(c >> 4) & 15], hex += "0123456789ABCDEF"[c & 15];
  return hex;
}

TEST(TextScanTest, LiteralsUsedBelowHaveASecondByteThatLooksLikeASeparator) {
  EXPECT_EQ(Gbk(u8"乚"), "\x81]");
  EXPECT_EQ(Gbk(u8"乕"), "\x81[");
  EXPECT_EQ(Gbk(u8"亅"), "\x81|");
}

TEST(TextScanTest, FindCharNeverMatchesTheSecondByteOfACharacter) {
  EXPECT_EQ(FindChar(Gbk(u8"亅|"), '|'), 2u);
  EXPECT_EQ(FindChar(Gbk(u8"亅亅"), '|'), npos);
  EXPECT_EQ(FindChar("a|b|c", '|', 2), 3u);
}

// Texts are scanned 64 bytes at a time, the second bytes of characters found from runs of lead bytes that
// may cross from one block into the next. Texts of separators, lead bytes and others, with long runs of
// each, scan as a walk one character at a time does.
TEST(TextScanTest, BlockScanAgreesWithAWalkOneCharacterAtATime) {
  std::mt19937 random(20261213);
  const char bytes[] = {'|', 'a', '\x81', '\xB5', '\xFE', '\x80', '\xFF', '|', '\xD2'};
  for (int round = 0; round < 3000; ++round) {
    Text text;
    const size_t size = random() % 300;
    const size_t kinds = 2 + random() % (sizeof bytes - 1);  // some texts only of '|' and 'a'
    while (text.size() < size) text.append(1 + random() % 70 * (random() % 4 == 0), bytes[random() % kinds]);
    std::vector<size_t> separators;
    for (size_t at = 0; at < text.size(); at += CharLength(text, at))
      if (text[at] == '|') separators.push_back(at);

    std::vector<size_t> found;
    for (size_t at = FindChar(text, '|'); at != npos; at = FindChar(text, '|', at + 1)) found.push_back(at);
    ASSERT_EQ(found, separators) << Hex(text);
    ASSERT_EQ(FindLastChar(text, '|'), separators.empty() ? npos : separators.back());
    const bool endsWithSeparator = !separators.empty() && separators.back() == text.size() - 1;
    ASSERT_EQ(CountListElements(text, '|'),
              text.empty() ? 0 : static_cast<int>(separators.size()) + (endsWithSeparator ? 0 : 1));
  }
}

// Line breaks are found 64 bytes at a time, the bytes after the last whole block read as the tail of the
// last 64: every length around those steps finds each CR and LF once, in order.
TEST(TextScanTest, ForEachLineBreakFindsEveryCrAndLfOnce) {
  const Text chinese = Gbk(u8"第一课");
  for (size_t size = 0; size <= 200; ++size) {
    for (const Text& breaks : {Text("\r\n"), Text("\n"), Text("\r")}) {
      Text text;
      std::vector<size_t> expected;
      for (size_t at = 0; text.size() < size; ++at) {
        if (at % 7 == 3) {
          for (size_t i = 0; i < breaks.size(); ++i) expected.push_back(text.size() + i);
          text += breaks;
        } else {
          text += at % 2 ? chinese : Text(at % 5 + 1, 'x');
        }
      }
      while (!expected.empty() && expected.back() >= size) expected.pop_back();
      text.resize(size);

      std::vector<size_t> found;
      ForEachLineBreak(text, [&](size_t at) { found.push_back(at); });
      ASSERT_EQ(found, expected) << Hex(text);
    }
  }
}

TEST(TextScanTest, FindLastCharSkipsClosingBracketsInsideCharacters) {
  EXPECT_EQ(FindLastChar(Gbk(u8"[a]乚"), ']'), 2u);
  EXPECT_EQ(FindLastChar(Gbk(u8"[乚"), ']'), npos);
  EXPECT_EQ(FindLastChar("[a]]", ']'), 3u);
}

TEST(TextScanTest, FindTextMatchesOnlyAtCharacterStarts) {
  // "乕a]" holds the bytes "[a]" from its second byte on.
  EXPECT_EQ(FindText(Gbk(u8"乕a]"), "[a]"), npos);
  EXPECT_EQ(FindText(Gbk(u8"乕a][a]"), "[a]"), 4u);
  EXPECT_EQ(FindText("abc", ""), 0u);
}

TEST(TextScanTest, ALeadByteAtTheEndStandsAlone) {
  EXPECT_EQ(FindChar("a\x81", '\x81'), 1u);
  EXPECT_FALSE(EndsOnCharBoundary("a\x81"));
  EXPECT_TRUE(EndsOnCharBoundary(Gbk(u8"a乚")));
  EXPECT_TRUE(EndsOnCharBoundary(""));
}

// The checklist's rows come from this walk: element for element what SplitList gives, also in lists
// shorter than one 64-byte block of the scan and lists of many, with "\x81|" characters across the blocks'
// edges.
TEST(ForEachListElement, GivesSplitListsElementsAndStopsWhenAsked) {
  std::vector<std::pair<Text, std::vector<Text>>> lists = {
      {"", {}},         {"a", {"a"}}, {"a|b|", {"a", "b"}}, {"||", {"", ""}}, {"a\x81|b|c", {"a\x81|b", "c"}},
      {"|a", {"", "a"}}};
  for (size_t count : {9, 28, 255, 256, 257, 600}) {
    Text longList;
    std::vector<Text> elements;
    for (size_t i = 0; i < count; ++i) {
      elements.push_back(i % 3 ? "x" : "\x81|");
      longList += elements.back() + "|";
    }
    lists.emplace_back(longList, elements);
    elements.push_back("tail");
    lists.emplace_back(longList + "tail", elements);
  }
  for (const auto& [value, elements] : lists) {
    std::vector<Text> walked;
    EXPECT_TRUE(ForEachListElement(value, '|', [&](std::string_view element) {
      walked.emplace_back(element);
      return true;
    }));
    EXPECT_EQ(walked, elements) << value.size();
    EXPECT_EQ(walked, SplitList(value, '|')) << value.size();
  }
  int visits = 0;
  EXPECT_FALSE(ForEachListElement(lists.back().first, '|', [&](std::string_view) { return ++visits < 300; }));
  EXPECT_EQ(visits, 300);
}

// Overall progress counts lessons this way while the checklist shows SplitList's elements: both must agree.
TEST(CountListElements, AgreesWithTheSplitRule) {
  const struct {
    Text value;
    char separator;
    int count;
  } cases[] = {
      {"", '|', 0},        {"a", '|', 1},
      {"a|b", '|', 2},     {"a||b", '|', 3},
      {"|a", '|', 2},      {"a|b|", '|', 2},
      {"|", '|', 1},       {"||", '|', 2},
      {"a\x81|b", '|', 1},  // "\x81|" is one double-byte character
      {"a|\x81", '|', 2},   // a lead byte at the very end stands alone
      {"\x81", '|', 1},    {testing::Gbk(u8"第1课 时态|第2课 从句|"), '|', 2},
      {"0,,2,", ',', 3},   {"0,2", '|', 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountListElements(c.value, c.separator), c.count) << testing::Utf8(c.value);
    EXPECT_EQ(CountListElements(c.value, c.separator),
              static_cast<int>(SplitList(c.value, c.separator).size()))
        << testing::Utf8(c.value);
  }
}

TEST(TextToInt, ReadsTheLeadingInteger) {
  const struct {
    Text text;
    int value;
  } cases[] = {
      {"2", 2},
      {"33.3", 33},
      {"100", 100},
      {"", 0},
      {"x1", 0},
      {" 7", 7},
      {"\t\r\n 4", 4},
      {"-1", -1},
      {"+3", 3},
      {"-", 0},
      {"- 1", 0},
      {"12abc", 12},
      {"1 2", 1},
      {"007", 7},
      {Gbk(u8"１２"), 12},
      {Gbk(u8"　5"), 5},        // ideographic space
      {Gbk(u8"　　－１"), -1},  // full-width minus
      {Gbk(u8"＋３"), 3},
      {Gbk(u8"1２3"), 123},
      {Gbk(u8"中1"), 0},
      {"\x81\x37", 0},  // the 7 is the second byte of a double-byte character
      {"\xA3", 0},      // a lead byte with nothing after it
      {Text("4\0"
            "5",
            3),
       4},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << testing::Utf8(c.text);
}

}  // namespace
}  // namespace quorlin
