/*
 * Tests PlanBook's Rename and RenamedFrom on a store file written by hand, with three sections,
 * CRLF line ends and a comment line. Successful renames are checked against the exact expected
 * bytes, and refused ones against the unchanged bytes. Any rewrite beyond the header and the
 * kept-name line therefore shows up. Names are matched without regard to letter case and are
 * trimmed before use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "progress/plan_book.h"
#include "support/fixed_clock.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::Gbk;

class PlanRenameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Plan section sits between two others and ends with a comment line. This shows that a
    // rename touches only that section and where the added key lands.
    std::ofstream(store.StorePath(), std::ios::binary)
        << "[first]\r\n" + kLessons + "=a|b\r\n[Plan]\r\n" + kLessons + "=x|y\r\n" + kDone +
               "=1\r\n;note\r\n[last]\r\n" + kLessons + "=z\r\n";
  }

  std::string Bytes() const {
    std::ifstream file(store.StorePath(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  const std::string kLessons{kLessonListKey};
  const std::string kDone{kCompletionListKey};
  testing::TempFolder dir;
  TaskStore store{StoreFileIn(dir.Path())};
  PlanBook book{store};
};

TEST_F(PlanRenameTest, ARenamedPlanKeepsItsPlaceAndEveryKey) {
  const std::string before = Bytes();
  // The lookup name differs from the header in case and the new name has spaces around it, yet the
  // header gets the trimmed name.
  ASSERT_EQ(book.Rename("plan", Gbk(u8"  新名字 ")).outcome, RenameOutcome::Renamed);
  std::string expected = before;
  expected.replace(expected.find("Plan"), 4, Gbk(u8"新名字"));
  // The first rename keeps the name it came with, after the section's last key.
  const std::string lastKey = kDone + "=1\r\n";
  // The kept-name line goes right after the completion key, ahead of the comment line.
  expected.insert(expected.find(lastKey) + lastKey.size(), Gbk(u8"原名=Plan\r\n"));
  EXPECT_EQ(Bytes(), expected);
  EXPECT_EQ(book.TaskNames(), (std::vector<Text>{"first", Gbk(u8"新名字"), "last"}));

  // Its own name in other letters' case is no other plan's.
  ASSERT_EQ(book.Rename(Gbk(u8"新名字"), "LAST-1").outcome, RenameOutcome::Renamed);
  // Changing only the letter case of the plan's own name is allowed.
  ASSERT_EQ(book.Rename("last-1", "Last-1").outcome, RenameOutcome::Renamed);
  EXPECT_EQ(book.TaskNames(), (std::vector<Text>{"first", "Last-1", "last"}));
  // Later renames keep the first name, by which an import of the plan's file finds it.
  EXPECT_EQ(testing::ReadValue(store.StorePath(), "Last-1", kImportedNameKey), "Plan");
  // RenamedFrom finds the current name from the kept first name, trimmed and in any case. A plan
  // that was never renamed has none.
  EXPECT_EQ(book.RenamedFrom(" PLAN"), Text("Last-1"));
  EXPECT_EQ(book.RenamedFrom("first"), std::nullopt);
}

TEST_F(PlanRenameTest, EachRefusedNameLeavesTheStoreByteIdentical) {
  const std::string before = Bytes();
  const struct {
    const char* name;
    std::string newName;
    RenameOutcome outcome;
  } cases[] = {
      {"empty", "", RenameOutcome::Empty},
      {"blank", "  \t", RenameOutcome::Empty},
      {"[", "a[b", RenameOutcome::Unkeepable},
      {"]", "a]b", RenameOutcome::Unkeepable},
      {"line break", "a\nb", RenameOutcome::Unkeepable},
      {"line break at the end", "ab\r", RenameOutcome::Unkeepable},
      {"zero byte", std::string("a\0b", 3), RenameOutcome::Unkeepable},
      {"cut character", "ab\x81", RenameOutcome::Unkeepable},
      {"another plan", "first", RenameOutcome::Taken},
      {"another plan in other case", " LAST ", RenameOutcome::Taken},
  };
  // Each refused rename returns its reason and writes nothing. The cases run from blank names,
  // through characters a header or line cannot hold, to a name another plan already has in any
  // case or with spaces.
  for (const auto& c : cases) {
    EXPECT_EQ(book.Rename("Plan", c.newName).outcome, c.outcome) << c.name;
    EXPECT_EQ(Bytes(), before) << c.name;
  }
  // A plan that does not exist is reported as NotFound and also leaves the file as it was.
  EXPECT_EQ(book.Rename("none", "x").outcome, RenameOutcome::NotFound);
  EXPECT_EQ(Bytes(), before);
}

}  // namespace
}  // namespace quorlin
