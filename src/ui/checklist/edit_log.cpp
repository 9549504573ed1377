/*
 * Builds each log line for a row edit from the message texts. The row is numbered from 1, and the
 * lesson's text or the chapter's title is appended where one is given.
 */
#include "ui/checklist/edit_log.h"

#include <string>

#include "ui/texts/messages.h"

namespace quorlin {
namespace {

Text Numbered(std::string_view before, size_t row, std::string_view after) {
  // Row 4 is written as "5" between the two texts.
  return Text(before) + std::to_string(row + 1) + Text(after);
}

}  // namespace

Text LessonRenamedLine(size_t row, std::string_view text) {
  return Numbered(texts::kEditLessonBefore, row, texts::kLessonRenamed) + Text(text);
}

Text LessonAddedLine(size_t row) { return Numbered(texts::kLessonAdded, row, texts::kLessonEnd); }

Text LessonRemovedLine(size_t row, std::string_view text) {
  return Numbered(texts::kLessonRemoved, row, texts::kLessonEnd) + Text(text);
}

Text LessonMovedLine(size_t row, bool down) {
  return Numbered(texts::kEditLessonBefore, row, down ? texts::kLessonMovedDown : texts::kLessonMovedUp);
}

Text ChapterAddedLine(std::string_view title) { return Text(texts::kChapterAdded) + Text(title); }

Text ChapterRenamedLine(std::string_view title) { return Text(texts::kChapterRenamed) + Text(title); }

Text ChapterRemovedLine(std::string_view title) { return Text(texts::kChapterRemoved) + Text(title); }

}  // namespace quorlin
