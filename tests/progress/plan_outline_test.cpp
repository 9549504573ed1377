// A plan's chapters and links: their stored forms, what a reader makes of damaged ones, and which
// addresses may be opened.
#include "progress/plan_outline.h"

#include <gtest/gtest.h>

#include "progress/lesson_address.h"

namespace quorlin {
namespace {

TEST(PlanOutline, StoredFormsReadBack) {
  // The second chapter's title holds a colon, and the second link does not use http. Both are
  // stored as given, because opening is decided separately by IsOpenableAddress.
  const PlanOutline outline{{{0, "one"}, {12, "two: 2"}}, {{3, "https://e.com/v?a=1"}, {12, "javascript:x"}}};
  // Entries are written as row:title joined by '|', in list order.
  EXPECT_EQ(ChapterListValue(outline.chapters), "0:one|12:two: 2");
  EXPECT_EQ(LinkListValue(outline.links), "3:https://e.com/v?a=1|12:javascript:x");
  // 13 is the lesson count, and every row here is below it, so all entries read back. The title
  // "two: 2" shows that reading splits at the first colon only.
  EXPECT_EQ(ParseChapterList(ChapterListValue(outline.chapters), 13), outline.chapters);
  EXPECT_EQ(ParseLinkList(LinkListValue(outline.links), 13), outline.links);
}

// Another writer or an older copy may leave entries that no longer fit the lessons: they are passed over.
TEST(PlanOutline, EntriesThatDoNotFitArePassedOver) {
  // With five lessons, 1:a is dropped because it follows a higher row. x:c and :d have no number,
  // 3 has no colon, and 9 is past the last row.
  EXPECT_EQ(ParseChapterList("2:b|1:a|x:c|:d|3|4:e|9:f", 5), (std::vector<Chapter>{{2, "b"}, {4, "e"}}));
  EXPECT_EQ(ParseLinkList("", 5), std::vector<LessonLink>{});
  // A negative row is dropped, and of the two links on row 0 only the first is kept.
  EXPECT_EQ(ParseLinkList("-1:a|0:b|0:c", 5), (std::vector<LessonLink>{{0, "b"}}));
}

TEST(PlanOutline, ChapterAndLinkOfALesson) {
  const PlanOutline outline{{{2, "a"}, {5, "b"}}, {{4, "https://e.com"}}};
  EXPECT_EQ(outline.ChapterOf(0), std::nullopt);
  // A lesson belongs to the last chapter starting at or before it, and rows before the first
  // chapter belong to none.
  EXPECT_EQ(outline.ChapterOf(2), 0u);
  EXPECT_EQ(outline.ChapterOf(4), 0u);
  EXPECT_EQ(outline.ChapterOf(9), 1u);
  // LessonsOf gives a half-open range from the chapter's start to the next chapter's start. For
  // the last chapter, the range ends at the lesson count passed in.
  EXPECT_EQ(outline.LessonsOf(0, 10), std::make_pair(2, 5));
  EXPECT_EQ(outline.LessonsOf(1, 10), std::make_pair(5, 10));
  EXPECT_EQ(outline.LinkOf(4), "https://e.com");
  EXPECT_EQ(outline.LinkOf(3), std::nullopt);
}

TEST(LessonAddress, OnlyHttpAndHttpsAddressesOpen) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/v/1", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/?q=%E4%B8%AD#t", true},
      {"https://user@example.com/", true},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"file://server/share/x", false},
      {"data:text/html,<script>", false},
      {"\\\\server\\share\\video.mp4", false},
      {"C:\\Windows\\notepad.exe", false},
      {"/usr/bin/xterm", false},
      {"video.mp4", false},
      {"https://", false},
      {"https:///path", false},
      {"https://\\\\server\\share", false},
      {"https://e.com/a b", false},
      {"https://e.com/\x01", false},
      {"http:example.com", false},
      {"mailto:a@b.c", false},
      {"", false},
  };
  // Only the http and https schemes open, in any letter case, and only with a host after the two
  // slashes. The cases with a backslash, a space or a control byte are refused.
  for (const auto& [address, openable] : cases) EXPECT_EQ(IsOpenableAddress(address), openable) << address;
}

}  // namespace
}  // namespace quorlin
