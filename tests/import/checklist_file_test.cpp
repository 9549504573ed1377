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
            "计划,序号,课程,已完成,完成日期\r\n"
            "英语,1,\"时态, 一\",1,2026-12-01\r\n"
            "英语,2,\"说\"\"你好\"\"\",0,\r\n"
            "英语,3,从句,1,\r\n");
}

}  // namespace
}  // namespace quorlin
