#pragma once

#include <vector>

#include "store/text.h"

namespace quorlin {

// One study plan as the checklist shows it: its lessons in order and which of them are ticked.
struct Plan {
  Text name;
  std::vector<Text> lessons;
  std::vector<bool> ticked;  // one per lesson
};

}  // namespace quorlin
