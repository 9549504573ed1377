#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/clock.h"

namespace quorlin {

// What a Markdown plan's items are.
enum class MarkdownLessons {
  TaskItems,   // the file has task-list items ("[ ]", "[x]", "[X]"): they are the lessons
  ListItems,   // no task-list items but list items: each of them is a lesson
  PlainLines,  // no list items at all: the file is read as plain lines
};

// A heading above lessons, in UTF-8.
struct MarkdownChapter {
  int firstLesson = 0;
  std::string title;
};

// A lesson's first link target, as written.
struct MarkdownLink {
  int lesson = 0;
  std::string address;
};

// A Markdown plan as read, all texts in UTF-8.
struct MarkdownPlan {
  MarkdownLessons kind = MarkdownLessons::PlainLines;
  // The lessons, each as a reader sees its item, joined by "|"; a "|" of a lesson's own became "｜".
  std::string lessonList;
  int lessons = 0;
  std::vector<bool> ticked;  // one per lesson
  // One per lesson when any lesson carries a day (written by an export as "<!-- done 2026-03-01 -->").
  std::vector<std::optional<Day>> doneOn;
  // Headings with lessons under them. A single heading over every lesson is the plan's title, no chapter.
  std::vector<MarkdownChapter> chapters;
  std::vector<MarkdownLink> links;  // in lesson order
  int linesPassedOver = 0;          // lines that are not blank and hold no lesson
  int barsReplaced = 0;             // lessons whose "|" became "｜"
};

// Reads UTF-8 Markdown (CommonMark with task lists and tables). A lesson's text keeps link texts and the
// texts of images and code, drops the marks of emphasis and code, joins its lines with a space and has no
// blanks around it; a task item's text is its own, without the items nested in it.
MarkdownPlan ReadMarkdownPlan(std::string_view utf8);

// True for a file name ending in ".md" (any letter case).
bool IsMarkdownName(std::string_view fileName);

}  // namespace quorlin
