/*
 * Checks setting a plan target through a plan book over a one-section store whose target already
 * reads 2026-01-31, with the clock fixed at 2026-03-02. Each case compares the returned status and
 * the file's whole bytes, so only the target key's value may change.
 */
#include "ui/handlers/plan_target.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/fixed_clock.h"
#include "support/gbk.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::D;
using testing::Gbk;

TEST(SetPlanTargetTest, StoresOrClearsTheDayAndRefusesOneAlreadyPast) {
  const struct {
    const char* name;
    std::optional<Day> target;
    TargetStatus outcome;
    const char* stored;  // the target key's value afterwards
  } cases[] = {
      {"a later day", D("2026-04-30"), TargetStatus::Stored, "2026-04-30"},
      {"today", D("2026-03-02"), TargetStatus::Stored, "2026-03-02"},
      {"yesterday", D("2026-03-01"), TargetStatus::InThePast, "2026-01-31"},
      {"cleared", std::nullopt, TargetStatus::Stored, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder dir;
    const TaskStore store(StoreFileIn(dir.Path()));
    testing::WriteBytes(store.StorePath(), Gbk(u8"[英语]\r\n目录=a|b\r\n目标日期=2026-01-31\r\n"));
    const testing::FixedClock clock(D("2026-03-02"));
    const PlanBook book(store);

    // Today counts as not past, so 2026-03-02 is stored; 2026-03-01 is refused and the old
    // 2026-01-31 stays; clearing keeps the key but writes an empty value.
    EXPECT_EQ(SetPlanTarget(book, Gbk(u8"英语"), c.target).status, c.outcome);
    EXPECT_EQ(testing::ReadBytes(store.StorePath()),
              Gbk(u8"[英语]\r\n目录=a|b\r\n目标日期=") + c.stored + "\r\n");
  }
}

}  // namespace
}  // namespace quorlin
