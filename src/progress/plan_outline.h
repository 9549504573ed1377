#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "store/text/text.h"

namespace quorlin {

// A heading of a plan: the lessons from `firstLesson` up to the next chapter's first lesson (or the end)
// stand under it. Lessons before the first chapter stand under none.
struct Chapter {
  int firstLesson = 0;
  Text title;

  bool operator==(const Chapter&) const = default;
};

// A lesson's address: where its video or notes are. Kept as the plan gave it, whatever its kind; whether
// it may be opened is OpenableAddress's question.
struct LessonLink {
  int lesson = 0;
  Text address;

  bool operator==(const LessonLink&) const = default;
};

// What a plan holds besides its lessons and ticks: its chapters, in lesson order, and its lessons'
// addresses, by lesson.
struct PlanOutline {
  std::vector<Chapter> chapters;
  std::vector<LessonLink> links;

  bool operator==(const PlanOutline&) const = default;
  bool Empty() const { return chapters.empty() && links.empty(); }

  // The index of the chapter lesson `row` stands under, or nothing.
  std::optional<size_t> ChapterOf(int row) const;
  // The lessons of chapter `index`: the first and one past the last, for a plan of `lessons` lessons.
  std::pair<int, int> LessonsOf(size_t index, int lessons) const;
  // The address of lesson `row`, or nothing.
  std::optional<std::string_view> LinkOf(int row) const;
};

// The stored forms, each entry "<lesson from 0>:<text>", entries joined by "|" in lesson order:
// 章节 "0:第一章 绪论|12:第二章 线性表", 链接 "3:https://example.com/v3". A chapter title never holds
// "|" (an import writes "｜" instead) and an address never holds "|" or a byte of 0x80 or above (they are
// written %-escaped).
Text ChapterListValue(const std::vector<Chapter>& chapters);
Text LinkListValue(const std::vector<LessonLink>& links);
// The entries of a stored value that fit a plan of `lessons` lessons, in lesson order; an entry that is
// malformed, out of order or past the last lesson is passed over.
std::vector<Chapter> ParseChapterList(std::string_view value, int lessons);
std::vector<LessonLink> ParseLinkList(std::string_view value, int lessons);

}  // namespace quorlin
