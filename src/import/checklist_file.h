#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "store/text/text.h"

namespace quorlin {

// A Markdown checklist's lessons and ticks.
struct CheckedLessons {
  Text lessonList;  // the lessons joined by "|", as stored under 目录
  std::vector<bool> ticked;
};

// What reading a plan as a Markdown checklist found.
struct ChecklistReading {
  // The lessons, when every line is a checklist item, a heading ("#") or blank.
  std::optional<CheckedLessons> checklist;
  // Otherwise the first line (from 1) that is none of those; 0 when there is none.
  int otherLine = 0;
  // True when at least one line is a checklist item.
  bool anyItem = false;
};

// Reads a plan's converted text (lines joined by "|"; a bare LF also ends a line here) as a Markdown
// checklist. An item is a list item ("-", "*", "+", "1." or "1)", indented for nesting) whose text begins
// with a box: "[ ]" open, "[x]" or "[X]" done. Nested items are taken in their order, as one flat list.
ChecklistReading ReadChecklist(std::string_view converted);

// The first line (from 1) of a plan file's bytes that is a checklist item holding "|", which the store
// keeps between lessons and so no lesson can hold; 0 when there is none. Lines are told by their LF bytes,
// as in every encoding of a plan but UTF-16 (for which it gives 0).
int ItemLineWithBar(std::string_view fileBytes);

// True for a file name ending in ".md" (any letter case).
bool IsMarkdownName(std::string_view fileName);

}  // namespace quorlin
