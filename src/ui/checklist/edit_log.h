#pragma once

#include <string_view>

#include "store/text/text.h"

namespace quorlin {

// The log's line for each edit of a plan's rows; lessons are numbered from 1 as the person counts them.
Text LessonRenamedLine(size_t row, std::string_view text);
Text LessonAddedLine(size_t row);
Text LessonRemovedLine(size_t row, std::string_view text);
Text LessonMovedLine(size_t row, bool down);
Text ChapterAddedLine(std::string_view title);
Text ChapterRenamedLine(std::string_view title);
Text ChapterRemovedLine(std::string_view title);

}  // namespace quorlin
