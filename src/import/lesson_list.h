#pragma once

#include <string_view>

#include "store/text.h"

namespace quorlin {

// The lesson list that an import writes under 目录: the plan converted to GBK, one lesson per line.
Text LessonListFromPlan(std::string_view fileBytes);

}  // namespace quorlin
