#pragma once

#include <string_view>

#include "store/text/text.h"

namespace quorlin {

// A lesson's or chapter title's text as a person typed it, made fit for the lesson list as an import makes
// its lines: blanks around it trimmed, a "|" of its own (which separates lessons) written "｜", and a
// line break or zero byte inside it (which no store value holds) made a blank. It may be empty.
Text LessonTextOf(std::string_view typed);

}  // namespace quorlin
