#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "store/text.h"

namespace quorlin {

// What converting a plan noticed besides its lessons.
struct PlanNotes {
  // The offset of the zero byte (of a UTF-16 plan: the zero unit) that ended the plan while text followed.
  std::optional<size_t> zeroByteAt;
  // The plan is UTF-8 whose last character was cut off (a file cut short): that character was left out.
  bool lastCharacterCut = false;
  // Characters the store cannot keep, which became '?', each once; added to those listed already.
  std::u32string unkept;
};

// The lesson list that an import writes under 目录: the plan converted to the store's text, one lesson per
// line.
Text LessonListFromPlan(std::string_view fileBytes, PlanNotes* notes = nullptr);

}  // namespace quorlin
