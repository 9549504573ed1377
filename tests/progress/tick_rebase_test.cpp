/*
 * Tests RebaseTicks, which carries the ticks a window changed since it loaded a plan onto the
 * ticks now stored, matching lessons by name.
 */
#include "progress/tick_rebase.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

std::vector<bool> Ticks(std::string_view marks) {
  std::vector<bool> ticks;
  for (const char mark : marks) ticks.push_back(mark == 'x');
  return ticks;
}

TEST(TickRebaseTest, KeepsTheWindowsChangesOverTheStoredTicks) {
  // Each change is the difference between loaded and shown. In "a lesson added in the store" the
  // window ticked b, so the stored .x. gains b and becomes .xx. A change to a lesson the store
  // dropped has nowhere to go.
  const struct {
    const char* what;
    const char* shownLessons;
    const char* loaded;
    const char* shown;
    const char* storedLessons;
    const char* stored;
    const char* expected;
  } cases[] = {
      {"no change here: the store's ticks", "a|b|c", "...", "...", "a|b|c", "x.x", "x.x"},
      {"a tick here joins the store's", "a|b|c", "...", ".x.", "a|b|c", "x..", "xx."},
      {"an untick here stays unticked", "a|b|c", "xx.", "x..", "a|b|c", "xx.", "x.."},
      {"lessons moved in the store", "a|b|c", "...", "..x", "c|a|b", "...", "x.."},
      {"a lesson added in the store", "a|b", "...", ".x", "a|n|b", ".x.", ".xx"},
      {"a lesson the store removed loses its change", "a|b", "..", "x.", "b", ".", "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RebaseTicks(SplitList(c.shownLessons, '|'), Ticks(c.loaded), Ticks(c.shown),
                          SplitList(c.storedLessons, '|'), Ticks(c.stored)),
              Ticks(c.expected));
  }
}

}  // namespace
}  // namespace quorlin
