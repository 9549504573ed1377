// The plans in examples/ are what a new user imports first: they must come through whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "import/lesson_list.h"
#include "import/pattern_matcher.h"
#include "store/text/text_encoding.h"
#include "support/gbk.h"

namespace quorlin {
namespace {

TEST(Examples, AreUtf8PlansThatConvertWithoutLoss) {
  int plans = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUORLIN_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    ++plans;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    // Binary mode keeps the file's bytes as they are, with no line-ending conversion before the
    // strict UTF-8 check.
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_TRUE(DecodeStrictUtf8(bytes).has_value());
    EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
    Text lessons = LessonListFromPlan(bytes);
    // The test takes any "?" in the converted lesson list as a character the conversion lost.
    EXPECT_EQ(lessons.find('?'), Text::npos) << testing::Utf8(lessons);
    // Each plan must yield at least three lessons once split on "|".
    EXPECT_GE(SplitList(lessons, '|').size(), 3u);
    EXPECT_FALSE(TaskNameFromPath(testing::Gbk(entry.path().string())).empty());
  }
  // Without this count, an empty or wrong examples folder would pass with no plan checked.
  EXPECT_GE(plans, 2);
}

}  // namespace
}  // namespace quorlin
