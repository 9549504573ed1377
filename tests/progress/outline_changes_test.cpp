// What an update does to a plan's chapters and links, as its preview counts it.
#include "progress/outline_changes.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

// Chapters and links are compared through MatchLessons, so an entry that only moves with its
// lesson (the third case) changes nothing; a chapter on a removed lesson counts as removed, while
// a link on one does not.
TEST(OutlineChanges, CountsChaptersAndLinksAgainstTheKeptLessons) {
  const std::vector<Text> oldLessons = {"a", "b", "c", "d"};
  // Chapters begin at lessons 0 ("a") and 2 ("c"); links sit on lessons "a" and "b".
  const PlanOutline before{{{0, "one"}, {2, "two"}}, {{0, "https://e.com/a"}, {1, "https://e.com/b"}}};
  const struct {
    const char* name;
    std::vector<Text> newLessons;
    PlanOutline after;
    OutlineChanges expected;
  } cases[] = {
      {"the same", oldLessons, before, {}},
      {"a chapter renamed where it begins",
       oldLessons,
       {{{0, "one"}, {2, "TWO"}}, before.links},
       {.chaptersRenamed = 1}},
      {"a chapter moved is kept",
       {"x", "a", "b", "c", "d"},
       {{{1, "one"}, {3, "two"}}, {{1, "https://e.com/a"}, {2, "https://e.com/b"}}},
       {}},
      {"a chapter added and one gone",
       oldLessons,
       {{{1, "new"}, {2, "two"}}, before.links},
       {.chaptersAdded = 1, .chaptersRemoved = 1}},
      {"links added, changed and gone",
       {"a", "b", "c", "e"},
       {before.chapters, {{0, "https://e.com/A"}, {2, "https://e.com/c"}, {3, "https://e.com/e"}}},
       {.linksAdded = 2, .linksChanged = 1, .linksRemoved = 1}},
      {"a removed lesson's link goes with it",
       {"b", "c", "d"},
       {{{1, "two"}}, {{0, "https://e.com/b"}}},
       {.chaptersRemoved = 1}},
  };
  // In the links case, "a" keeps its row with a new link, "b" loses its link, and "c" and the new
  // "e" gain one: 2 added, 1 changed, 1 removed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompareOutlines(before, c.after, MatchLessons(oldLessons, c.newLessons)), c.expected);
  }
}

}  // namespace
}  // namespace quorlin
