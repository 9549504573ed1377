// Markdown plans: which items are lessons, their texts, chapters and links, and the encodings of a .md.
#include "import/markdown_plan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/plan_file.h"
#include "support/gbk.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::Gbk;

std::string Fixture(const char* name) {
  std::ifstream in(std::filesystem::path(QUORLIN_MARKDOWN_DIR) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ImportOutcome Import(const std::u8string& name, const std::string& bytes) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder.Path() / name;
  testing::WriteBytes(file, bytes);
  return ReadPlanFile(file);
}

struct Expected {
  const char* fixture;
  std::vector<std::string> lessons;  // UTF-8
  std::vector<bool> ticked;
  std::vector<Chapter> chapters;  // titles in UTF-8
  std::vector<LessonLink> links;
  int passedOver;
  int bars;
};

TEST(MarkdownPlan, TheFixturesReadAsAReaderSeesThem) {
  const Expected cases[] = {
      // Prose, a table, a quote, a code block holding "- [ ]" and a plain bullet between task items; a
      // "|" in an item; a lone top heading is the plan's title, the headings below it its chapters.
      {"study_guide.md",
       {"1.1 数据结构的基本概念", "1.2 算法和 算法评价", "1.2.1 时间复杂度 O(n)", "2.1 位操作符：&、｜、^",
        "2.2 顺序表 与链表的比较"},
       {true, false, false, true, false},
       {{0, "第一章 绪论"}, {3, "第二章 线性表"}},
       {{0, "https://example.com/v/1-1"}},
       10,
       1},
      // Tabs after the marker, other markers, numbered and nested items, CRLF.
      {"tabs_crlf.md",
       {"tab after the marker", "star item", "numbered", "nested under it"},
       {false, true, false, true},
       {},
       {},
       0,
       0},
      // Images keep their text and are no link; the first link of an item is its link, whatever it is.
      {"links.md",
       {"封面 看 第一讲", "https://example.com/auto 自动链接", "链接后还有 讲义 和 视频",
        "网址 https://example.com/bare 直接写", "a ｜ b ｜ c"},
       {false, false, false, false, false},
       {},
       {{1, "https://example.com/auto"}, {2, "javascript:alert(1)"}, {3, "https://example.com/bare"}},
       0,
       1},
      // Without task items, each list item is a lesson.
      {"bullets.md", {"红楼梦", "三国演义", "上册"}, {false, false, false}, {}, {}, 1, 0},
  };
  for (const Expected& c : cases) {
    const ImportOutcome read = Import(u8"计划.md", Fixture(c.fixture));
    ASSERT_EQ(read.status, ImportStatus::Read) << c.fixture;
    std::vector<Text> lessons;
    for (const std::string& lesson : c.lessons) lessons.push_back(Gbk(lesson));
    EXPECT_EQ(SplitList(read.lessons, '|'), lessons) << c.fixture;
    EXPECT_EQ(read.ticked, c.ticked) << c.fixture;
    std::vector<Chapter> chapters = c.chapters;
    for (Chapter& chapter : chapters) chapter.title = Gbk(chapter.title);
    EXPECT_EQ(read.outline.chapters, chapters) << c.fixture;
    EXPECT_EQ(read.outline.links, c.links) << c.fixture;
    EXPECT_EQ(read.linesPassedOver, c.passedOver) << c.fixture;
    EXPECT_EQ(read.barsReplaced, c.bars) << c.fixture;
    EXPECT_FALSE(read.readAsPlainLines) << c.fixture;
  }
}

// An item's text read in pieces around other items' texts: after the items nested in it, before any
// nested item gave text, with items between that are no lessons, ending in a character reference.
TEST(MarkdownPlan, AnItemKeepsItsTextWhereverItsPiecesCome) {
  struct Case {
    const char* markdown;
    const char* lessons;  // joined by "|"
    int bars;
  };
  const Case cases[] = {
      {"- [ ] 上\n  - [ ] 下\n\n  上的续\n- [x] 末\n", "上上的续|下|末", 0},
      {"- - 内\n\n  外\n", "外|内", 0},
      {"- 不是课\n- [ ] 甲\n> - [ ] 引用\n- [x] 乙 &#124; 丙\n", "甲|乙 ｜ 丙", 1},
      {"- [ ] 空格 &nbsp;\n- [ ]   \n- [ ] 尾\n", "空格  ||尾", 0},
  };
  for (const Case& c : cases) {
    const MarkdownPlan plan = ReadMarkdownPlan(c.markdown);
    EXPECT_EQ(plan.lessonList, c.lessons) << c.markdown;
    EXPECT_EQ(plan.barsReplaced, c.bars) << c.markdown;
  }
}

// The same plan saved as UTF-16 (with and without a byte-order mark) or GB18030 reads alike.
TEST(MarkdownPlan, OtherEncodingsReadAlike) {
  const std::string utf8 =
      "## 第一章\r\n\r\n说明文字\r\n\r\n- [x] 第1课 | 复习\r\n- [ ] [第2课](https://example.com/2)\r\n";
  const std::u16string units = DecodeToUtf16(utf8);
  std::string littleEndian = "\xFF\xFE";
  for (char16_t unit : units) {
    littleEndian += static_cast<char>(unit & 0xFF);
    littleEndian += static_cast<char>(unit >> 8);
  }
  const ImportOutcome expected = Import(u8"计划.md", utf8);
  for (const std::string& bytes : {littleEndian, littleEndian.substr(2), Gbk(utf8)}) {
    const ImportOutcome read = Import(u8"计划.md", bytes);
    ASSERT_EQ(read.status, ImportStatus::Read);
    EXPECT_EQ(read.lessons, Gbk(u8"第1课 ｜ 复习|第2课"));
    EXPECT_EQ(read.ticked, expected.ticked);
    EXPECT_EQ(read.outline, expected.outline);
    EXPECT_EQ(read.linesPassedOver, 1);
    EXPECT_EQ(read.barsReplaced, 1);
  }
}

// A .md without list items is read as plain lines and says so; a .txt is never read as Markdown.
TEST(MarkdownPlan, FilesWithoutListItemsArePlainLines) {
  struct Case {
    const char8_t* name;
    const char* text;
    const char* lessons;  // UTF-8, joined by "|"
    bool plainLines;
  };
  const Case cases[] = {
      {u8"笔记.md", "line one\nline two\n", "line one|line two", true},
      {u8"笔记.md", "| a | b |\n|---|---|\n| c | d |\n", "| a | b |||---|---||| c | d |", true},
      {u8"笔记.md", "```\n- [ ] a\n```\n", "```|- [ ] a|```", true},
      {u8"计划.txt", "- [x] a\r\n- [ ] b\r\n", "- [x] a|- [ ] b", false},
      {u8"计划.MD", "- [X] a\n", "a", false},
  };
  for (const Case& c : cases) {
    const ImportOutcome read = Import(c.name, c.text);
    ASSERT_EQ(read.status, ImportStatus::Read) << c.text;
    EXPECT_EQ(read.lessons, Gbk(c.lessons)) << c.text;
    EXPECT_EQ(read.readAsPlainLines, c.plainLines) << c.text;
  }
}

// A GBK character whose second byte is "|" (貄 is D8 7C) is no "|" of the lesson's.
TEST(MarkdownPlan, AGbkCharacterIsNoBar) {
  const ImportOutcome read = Import(u8"计划.md", "- [x] " + Gbk(u8"貄") + "\r\n");
  EXPECT_EQ(read.lessons, Gbk(u8"貄"));
  EXPECT_EQ(read.barsReplaced, 0);
}

}  // namespace
}  // namespace quorlin
