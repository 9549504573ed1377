/*
 * Checks ChangesOfRestore, which counts what restoring a copy over the store as it is now would
 * change; both stores are built from section text passed through Gbk.
 */
#include "progress/restore_changes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "store/profile/profile_document.h"
#include "support/gbk.h"

namespace quorlin {
namespace {

using testing::Gbk;

StoreContents Contents(const char8_t* bytes) {
  return StoreContents(std::make_shared<const ProfileDocument>(Gbk(bytes)));
}

TEST(RestoreChangesTest, CountsPlansAndTicksTheCopyWouldAddOrTakeAway) {
  struct Case {
    const char* what;
    const char8_t* now;
    const char8_t* copy;
    RestoreChanges expected;
  };
  // By the data, the four expected counts are plans the copy adds, plans it takes away, ticks it
  // adds and ticks it takes away. In the plan case the copy brings one plan with one tick and
  // drops one with two ticks, so {1, 1, 1, 2}. Ticks follow lesson names, not positions, so moved
  // lessons change nothing.
  const Case cases[] = {
      {"the same store", u8"[英语]\r\n目录=a|b\r\n已完成=0\r\n", u8"[英语]\r\n目录=a|b\r\n已完成=0\r\n", {}},
      {"ticks on either side",
       u8"[英语]\r\n目录=a|b|c\r\n已完成=0,1\r\n",
       u8"[英语]\r\n目录=a|b|c\r\n已完成=1,2\r\n",
       {0, 0, 1, 1}},
      {"lessons moved keep their ticks",
       u8"[英语]\r\n目录=a|b|c\r\n已完成=2\r\n",
       u8"[英语]\r\n目录=c|a|b\r\n已完成=0\r\n",
       {}},
      {"a plan only in the copy, one only now",
       u8"[英语]\r\n目录=a\r\n已完成=0\r\n[数学]\r\n目录=x|y\r\n已完成=0,1\r\n",
       u8"[英语]\r\n目录=a\r\n已完成=0\r\n[物理]\r\n目录=p\r\n已完成=0\r\n",
       {1, 1, 1, 2}},
      {"names match in any letter case",
       u8"[abc]\r\n目录=a\r\n已完成=0\r\n",
       u8"[ABC]\r\n目录=a\r\n已完成=\r\n",
       {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChangesOfRestore(Contents(c.now), Contents(c.copy)), c.expected);
  }
}

}  // namespace
}  // namespace quorlin
