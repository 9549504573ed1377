// Markdown checklists: an export read back as a plan file gives the same plan.
#include "import/checklist_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/plan_export.h"
#include "import/plan_file.h"
#include "progress/clock.h"
#include "support/gbk.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::Gbk;

struct RoundTrip {
  const char* what;
  std::vector<std::string> lessons;  // UTF-8
  std::vector<bool> ticked;
};

TEST(MarkdownChecklist, AnExportedPlanImportsAsTheSamePlan) {
  const RoundTrip cases[] = {
      {"Chinese lessons", {"第1课 时态", "第2课 从句", "第3课 虚拟语气"}, {true, false, true}},
      {"marks inside a lesson's text", {"- [x] 不是勾选", "复习 [x] 与 [ ]", "[X]"}, {false, true, false}},
      {"an empty lesson and blanks", {"", "  两个空格开头", "#号开头"}, {true, false, true}},
      {"an empty plan", {}, {}},
  };
  for (const RoundTrip& c : cases) {
    std::vector<Text> lessons;
    for (const std::string& lesson : c.lessons) lessons.push_back(Gbk(lesson));
    const Plan plan{Gbk(u8"英语语法"), LessonRows(lessons), c.ticked, {}, {}, {}};
    testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / u8"英语语法.md";
    testing::WriteBytes(file, ExportPlans({plan}, ExportFormat::Markdown));

    const ImportOutcome read = ReadPlanFile(file);
    ASSERT_EQ(read.status, ImportStatus::Read) << c.what;
    EXPECT_EQ(read.name, plan.name) << c.what;
    EXPECT_EQ(SplitList(read.lessons, '|'), lessons) << c.what;
    EXPECT_EQ(read.ticked, c.ticked) << c.what;
  }
}

TEST(MarkdownChecklist, OtherFilesImportAsPlainPlans) {
  struct Case {
    const char8_t* name;
    const char* text;
    const char* lessons;  // UTF-8, joined by "|"
    std::vector<bool> ticked;
  };
  const Case cases[] = {
      {u8"笔记.md", "- [x] a\r\nplain line\r\n", "- [x] a|plain line", {}},
      {u8"计划.txt", "- [x] a\r\n- [ ] b\r\n", "- [x] a|- [ ] b", {}},
      {u8"计划.MD", "# t\n\n- [X] a\n- [ ] b\n", "a|b", {true, false}},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / c.name;
    testing::WriteBytes(file, c.text);
    const ImportOutcome read = ReadPlanFile(file);
    EXPECT_EQ(read.lessons, Gbk(c.lessons)) << c.text;
    EXPECT_EQ(read.ticked, c.ticked) << c.text;
  }
}

TEST(CsvExport, HasOneQuotedLinePerLessonUnderAHeaderWithTheDayEachWasDone) {
  Plan plan{Gbk(u8"英语"),
            {Gbk(u8"时态, 一"), Gbk(u8"说\"你好\""), Gbk(u8"从句")},
            {true, false, true},
            {},
            {},
            {}};
  plan.doneOn = {*ParseIsoDate("2026-12-01"), std::nullopt, std::nullopt};
  EXPECT_EQ(ExportPlans({plan, Plan{Gbk(u8"空"), {}, {}, {}, {}, {}}}, ExportFormat::Csv),
            "\xEF\xBB\xBF计划,序号,课程,已完成,完成日期\r\n"
            "英语,1,\"时态, 一\",1,2026-12-01\r\n"
            "英语,2,\"说\"\"你好\"\"\",0,\r\n"
            "英语,3,从句,1,\r\n");
}

// The common forms of a Markdown checklist: other list markers, "[X]", numbered and nested items, taken
// as one flat list in their order.
TEST(MarkdownChecklist, CommonListFormsAndNestingAreRead) {
  struct Case {
    const char* text;
    const char* lessons;  // UTF-8, joined by "|"
    std::vector<bool> ticked;
  };
  const Case cases[] = {
      {"* [x] a\n+ [ ] b\n- [X] c\n", "a|b|c", {true, false, true}},
      {"- [ ] unit 1\n  - [x] lesson 1\n    * [ ] lesson 2\n\t- [x] lesson 3\n",
       "unit 1|lesson 1|lesson 2|lesson 3",
       {false, true, false, true}},
      {"1. [x] one\r\n2) [ ] two\r\n", "one|two", {true, false}},
      {"## 英语\r\n\r\n-   [x] 第1课\r\n", "第1课", {true}},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / u8"计划.md";
    testing::WriteBytes(file, c.text);
    const ImportOutcome read = ReadPlanFile(file);
    ASSERT_EQ(read.status, ImportStatus::Read) << c.text;
    EXPECT_EQ(read.lessons, Gbk(c.lessons)) << c.text;
    EXPECT_EQ(read.ticked, c.ticked) << c.text;
    EXPECT_EQ(read.readAsPlainLines, std::nullopt) << c.text;
  }
}

// What is not a checklist is never taken for one without a word: a "|" in an item is refused with its
// line (the store keeps "|" between lessons), and a .md read as plain lines says so.
TEST(MarkdownChecklist, WhatCannotBeReadAsAChecklistIsNamed) {
  struct Case {
    const char8_t* name;
    const char* text;
    ImportStatus status;
    int barLine;
    std::optional<int> plainLines;
  };
  const Case cases[] = {
      {u8"计划.md", "# t\n- [x] a\n- [ ] b | c\n", ImportStatus::BarInLesson, 3, std::nullopt},
      {u8"计划.md", "\xEF\xBB\xBF- [x] \xE8\xAF\xBE|\xE4\xB8\x80\r\n", ImportStatus::BarInLesson, 1,
       std::nullopt},
      {u8"计划.md", "- [x] a\r\nplain line\r\n", ImportStatus::Read, 0, 2},
      {u8"计划.md", "line one\nline two\n", ImportStatus::Read, 0, 0},
      {u8"计划.md", "| a | b |\n", ImportStatus::Read, 0, 0},
      {u8"计划.txt", "- [x] a|b\n", ImportStatus::Read, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / c.name;
    testing::WriteBytes(file, c.text);
    const ImportOutcome read = ReadPlanFile(file);
    EXPECT_EQ(read.status, c.status) << c.text;
    EXPECT_EQ(read.barLine, c.barLine) << c.text;
    EXPECT_EQ(read.readAsPlainLines, c.plainLines) << c.text;
  }
}

// GBK text whose second bytes happen to be "|" holds no "|" of its own.
TEST(MarkdownChecklist, AGbkCharacterIsNoBar) {
  const std::string item = "- [x] " + Gbk(u8"貄") + "\r\n";  // 0xD8 0x7C in GBK
  ASSERT_NE(item.find('|'), std::string::npos);
  EXPECT_EQ(ItemLineWithBar(item), 0);
  EXPECT_EQ(ItemLineWithBar("- [ ] a|b\n"), 1);
}

// Cells a spreadsheet would run as formulas are made plain text; Excel needs the byte-order mark to read
// the Chinese text; the extension is matched in any letter case.
TEST(CsvExport, CellsThatLookLikeFormulasAreMadePlainText) {
  Plan plan{Gbk(u8"=计划"),
            {Text("=1+1"), Text("+SUM(A1)"), Text("-2"), Text("@cmd"), Text("\tx"), Text("a=b")},
            {},
            {},
            {},
            {}};
  EXPECT_EQ(ExportPlans({plan}, ExportFormat::Csv),
            "\xEF\xBB\xBF计划,序号,课程,已完成,完成日期\r\n"
            "'=计划,1,'=1+1,0,\r\n"
            "'=计划,2,'+SUM(A1),0,\r\n"
            "'=计划,3,'-2,0,\r\n"
            "'=计划,4,'@cmd,0,\r\n"
            "'=计划,5,'\tx,0,\r\n"
            "'=计划,6,a=b,0,\r\n");
  EXPECT_EQ(ExportFormatOf("x.CSV"), ExportFormat::Csv);
  EXPECT_EQ(ExportFormatOf("x.Csv"), ExportFormat::Csv);
  EXPECT_EQ(ExportFormatOf("x.csv.md"), ExportFormat::Markdown);
  EXPECT_EQ(ExportFormatOf("csv"), ExportFormat::Markdown);
}

}  // namespace
}  // namespace quorlin
