// Export: a Markdown export read back as a plan file gives the same plan; CSV for spreadsheets.
#include "import/plan_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/plan_file.h"
#include "progress/clock.h"
#include "support/gbk.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::Gbk;

// One round-trip case. doneOn and outline default to empty, so only the last case needs to give
// them.
struct RoundTrip {
  const char* what;
  std::vector<std::string> lessons;  // UTF-8
  std::vector<bool> ticked;
  std::vector<std::optional<Day>> doneOn = {};
  PlanOutline outline = {};
};

// Dereferences the parsed date directly, so it suits only well-formed literal dates like those
// below.
Day On(const char* day) { return *ParseIsoDate(day); }

TEST(MarkdownExport, AnExportedPlanImportsAsTheSamePlan) {
  const RoundTrip cases[] = {
      {"Chinese lessons", {"第1课 时态", "第2课 从句", "第3课 虚拟语气"}, {true, false, true}},
      {"marks inside a lesson's text",
       {"- [x] 不是勾选", "复习 [x] 与 [ ]", "[X]",
        "*强调* `代码` <b>标签</b> &amp; \\ ~删~ #号 ![图](a.png)"},
       {false, true, false, false}},
      {"an empty lesson, blanks and tabs",
       {"", "  两个空格开头", "#号开头", "结尾空格 ", "制表\t符"},
       {true, false, true, false, false}},
      {"an empty plan", {}, {}},
      {"days, chapters and links",
       {"序言", "第1课", "第2课", "第3课"},
       {true, true, false, true},
       {std::nullopt, On("2026-03-01"), std::nullopt, On("2026-03-05")},
       {{{1, Gbk(u8"第一章 *绪论*")}, {3, Gbk(u8"第二章")}},
        {{1, "https://example.com/a?x=1&y=(2)"}, {3, "javascript:alert(1)"}}}},
  };
  for (const RoundTrip& c : cases) {
    std::vector<Text> lessons;
    for (const std::string& lesson : c.lessons) lessons.push_back(Gbk(lesson));
    Plan plan{Gbk(u8"英语语法"), LessonRows(lessons), c.ticked, {}, c.doneOn, {}, {}, c.outline};
    testing::TempFolder folder;
    // The .md extension is what makes ReadPlanFile read the export as Markdown, and the stem
    // matches the plan's name.
    const std::filesystem::path file = folder.Path() / u8"英语语法.md";
    testing::WriteBytes(file, ExportPlans({plan}, ExportFormat::Markdown));

    const ImportOutcome read = ReadPlanFile(file);
    ASSERT_EQ(read.status, ImportStatus::Read) << c.what;
    EXPECT_EQ(read.name, plan.name) << c.what;
    EXPECT_EQ(SplitList(read.lessons, '|'), lessons) << c.what;
    EXPECT_EQ(read.ticked, c.ticked) << c.what;
    // Only done lessons carry a day.
    if (!c.doneOn.empty()) {
      EXPECT_EQ(read.doneOn, c.doneOn) << c.what;
    }
    EXPECT_EQ(read.outline, c.outline) << c.what;
    // An exported plan must read back with no lines passed over, so everything the export writes
    // is taken as part of the plan.
    EXPECT_EQ(read.linesPassedOver, 0) << c.what;
  }
}

// Cells holding a comma or a quote are wrapped in quotes, with inner quotes doubled. Ticks become
// 1 or 0, and a ticked lesson without a day gets an empty date cell. A plan with no lessons adds
// no line. The GBK texts come out as UTF-8 after the mark.
TEST(CsvExport, HasOneQuotedLinePerLessonUnderAHeaderWithTheDayEachWasDone) {
  Plan plan{Gbk(u8"英语"),
            {Gbk(u8"时态, 一"), Gbk(u8"说\"你好\""), Gbk(u8"从句")},
            {true, false, true},
            {},
            {},
            {},
            {}};
  plan.doneOn = {*ParseIsoDate("2026-12-01"), std::nullopt, std::nullopt};
  EXPECT_EQ(ExportPlans({plan, Plan{Gbk(u8"空"), {}, {}, {}, {}, {}, {}}}, ExportFormat::Csv),
            "\xEF\xBB\xBF计划,序号,课程,已完成,完成日期\r\n"
            "英语,1,\"时态, 一\",1,2026-12-01\r\n"
            "英语,2,\"说\"\"你好\"\"\",0,\r\n"
            "英语,3,从句,1,\r\n");
}

// Cells a spreadsheet would run as formulas are made plain text; Excel needs the byte-order mark to read
// the Chinese text; the extension is matched in any letter case.
TEST(CsvExport, CellsThatLookLikeFormulasAreMadePlainText) {
  // A leading =, +, -, @ or tab earns an apostrophe in every cell, the plan's name included. An =
  // later in the text, as in "a=b", is left as it is.
  Plan plan{Gbk(u8"=计划"),
            {Text("=1+1"), Text("+SUM(A1)"), Text("-2"), Text("@cmd"), Text("\tx"), Text("a=b")},
            {},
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
  // Only the final extension counts, in any letter case. A bare "csv" with no dot, or one followed
  // by ".md", gives Markdown.
  EXPECT_EQ(ExportFormatOf("x.CSV"), ExportFormat::Csv);
  EXPECT_EQ(ExportFormatOf("x.Csv"), ExportFormat::Csv);
  EXPECT_EQ(ExportFormatOf("x.csv.md"), ExportFormat::Markdown);
  EXPECT_EQ(ExportFormatOf("csv"), ExportFormat::Markdown);
}

}  // namespace
}  // namespace quorlin
