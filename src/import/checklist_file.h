#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "store/text.h"

namespace quorlin {

// A Markdown checklist's lessons and ticks.
struct CheckedLessons {
  Text lessonList;  // the lessons joined by "|", as stored under 目录
  std::vector<bool> ticked;
};

// Reads a plan's converted text (lines already joined by "|" where they ended in CR LF; a bare LF also
// ends a line here) as a Markdown checklist: lines "- [ ] lesson" and "- [x] lesson", with headings ("#")
// and blank lines between them. Nothing when any other line is there: the plan is then a plain one.
std::optional<CheckedLessons> ChecklistFromPlan(std::string_view converted);

// True for a file name ending in ".md" (any letter case).
bool IsMarkdownName(std::string_view fileName);

}  // namespace quorlin
