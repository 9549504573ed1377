/*
 * Tests how tick times are written to and read back from a stored value, and how a save stamps the
 * rows it changed.
 */
#include "progress/tick_times.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

Moment At(std::int64_t seconds) { return Moment(std::chrono::seconds(seconds)); }

std::vector<bool> Ticks(std::string_view marks) {
  std::vector<bool> ticked;
  for (const char mark : marks) ticked.push_back(mark == 'x');
  return ticked;
}

TEST(TickTimes, AreWrittenFromTheEarliestWithNeighboursOfOneTimeAndMarkTogether) {
  const std::vector<bool> ticked = Ticks("xxx.x..x");
  const TickTimes times{At(1000), At(1000), At(1000), At(1125), At(1125), {}, At(900), At(900)};
  const Text value = TickTimesValue(ticked, times);
  // The value starts with the earliest time, 900. Each entry gives a row or run of rows, + for
  // ticked or - for unticked, and the offset from 900, so rows 0-2 at 1000 become 0-2:+100. Row 5
  // has no time and is left out, and with no times at all the value is empty.
  EXPECT_EQ(value, "900|0-2:+100|3:-225|4:+225|6:-0|7:+0");
  EXPECT_EQ(ParseTickTimes(value, ticked), times);
  EXPECT_EQ(TickTimesValue(ticked, TickTimes(ticked.size())), "");
}

TEST(TickTimes, PassOverWhatDoesNotFitThePlanAsItIsNow) {
  const std::vector<bool> ticked = Ticks("x.x");
  // An entry counts only when its rows fit the plan, its mark matches the row's tick and it comes
  // after the previous entry. In the second case only 1:-2 passes, giving row 1 the time 102.
  const struct {
    const char* what;
    const char* value;
    TickTimes times;
  } cases[] = {
      {"an entry whose mark is no longer the tick (an older version changed it)",
       "100|0-2:+5",
       {At(105), {}, At(105)}},
      {"past the last lesson, out of order, malformed",
       "100|3:+1|1:-2|0:+3|x:+1|2:1|2:+|2-1:+1|2:+-4",
       {{}, At(102), {}}},
      {"no first time", "0:+1", {{}, {}, {}}},
      {"a negative first time", "-5|0:+1", {{}, {}, {}}},
      {"empty", "", {{}, {}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseTickTimes(c.value, ticked), c.times);
  }
}

TEST(TickTimes, ASaveStampsOnlyTheRowsItChanged) {
  TickTimes times{At(5), At(6)};
  // Row 1 changed and row 2 is new, so both get the save's moment, 9, while row 0 keeps 5.
  StampChangedTicks(Ticks("x."), Ticks("xxx"), At(9), times);
  EXPECT_EQ(times, (TickTimes{At(5), At(9), At(9)}));
}

}  // namespace
}  // namespace quorlin
