#include "progress/lesson_rows.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "store/profile/profile_cache.h"
#include "store/profile/profile_document.h"
#include "store/task_store.h"
#include "support/gbk.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::Gbk;

// The rows of a lesson list as a store file spells it, read through the store: the same lessons
// SplitList gives, whatever the rows point into.
TEST(LessonRows, SplitAStoredListAsSplitListDoes) {
  struct Case {
    const char* what;
    std::string stored;  // the value after "目录=" in the file
    std::vector<Text> lessons;
  };
  const Case cases[] = {
      {"an empty list", "", {}},
      {"one lesson", "a", {"a"}},
      {"a bar at the end adds no lesson", "a|b|", {"a", "b"}},
      {"a bar alone is one empty lesson", "|", {""}},
      {"empty lessons in between", "|a||b", {"", "a", "", "b"}},
      // 皘 is B0 7C: its second byte is "|".
      {"a bar as second byte", Gbk(u8"皘|第1课 皘"), {Gbk(u8"皘"), Gbk(u8"第1课 皘")}},
      {"a quoted value", "\" a|b \"", {" a", "b "}},
  };
  testing::TempFolder dir;
  const TaskStore store(StoreFileIn(dir.Path()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteBytes(store.StorePath(), "[t]\r\n" + Gbk(u8"目录=") + c.stored + "\r\n");
    LessonRows rows;
    {
      const StoreContents contents = store.Read();
      const std::string_view lessonList = contents.ReadLessonList("t");
      ASSERT_EQ(SplitList(lessonList, '|'), c.lessons);
      rows = LessonRows(lessonList, contents.Document());
    }
    ForgetProfile(store.StorePath());  // the rows alone keep the bytes now
    EXPECT_EQ(rows.size(), c.lessons.size());
    EXPECT_EQ(rows.empty(), c.lessons.empty());
    EXPECT_EQ(rows.Texts(), c.lessons);
    for (size_t row = 0; row < c.lessons.size(); ++row) EXPECT_EQ(rows[row], c.lessons[row]) << row;
    EXPECT_EQ(std::vector<Text>(rows.begin(), rows.end()), c.lessons);
    EXPECT_EQ(LessonRows(c.lessons), rows);
  }
}

TEST(LessonRows, KeepTextsThatHoldBarsWhole) {
  const std::vector<Text> texts{"a|b", "", "|", Gbk(u8"皘")};
  const LessonRows rows(texts);
  EXPECT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.Texts(), texts);
  const LessonRows copy = rows;
  EXPECT_EQ(copy.Texts(), texts);
  EXPECT_EQ(rows.at(2), "|");
  EXPECT_THROW(rows.at(4), std::out_of_range);
  EXPECT_NE(rows, (LessonRows{"a|b", "", "|"}));
  EXPECT_TRUE(LessonRows().empty());
  EXPECT_TRUE(LessonRows(std::vector<Text>{}).empty());
}

// Lessons so long that 256 of them span more than 64 KiB, before or after many short ones: every row is
// found whole, whether the rows point into a store or hold their own bytes.
TEST(LessonRows, FindEveryRowOfLongAndShortLessons) {
  std::vector<Text> longLessons;
  std::vector<Text> shortLessons;
  for (int lesson = 0; lesson < 300; ++lesson) longLessons.push_back(std::to_string(lesson) + Text(400, 'x'));
  for (int lesson = 0; lesson < 1000; ++lesson) shortLessons.push_back(std::to_string(lesson));
  for (const bool longFirst : {true, false}) {
    SCOPED_TRACE(longFirst ? "long lessons first" : "short lessons first");
    std::vector<Text> lessons = longFirst ? longLessons : shortLessons;
    const std::vector<Text>& rest = longFirst ? shortLessons : longLessons;
    lessons.insert(lessons.end(), rest.begin(), rest.end());
    Text lessonList;
    for (const Text& lesson : lessons) lessonList += lesson + "|";
    const auto bytes = std::make_shared<const Text>(lessonList);
    for (const LessonRows& rows : {LessonRows(*bytes, bytes), LessonRows(lessons)}) {
      ASSERT_EQ(rows.size(), lessons.size());
      for (size_t row = 0; row < lessons.size(); ++row) ASSERT_EQ(rows[row], lessons[row]) << row;
    }
  }
}

}  // namespace
}  // namespace quorlin
