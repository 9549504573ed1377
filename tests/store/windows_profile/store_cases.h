#pragma once

#include <string>
#include <vector>

#include "store/text/text.h"

namespace quorlin::testing {

// A task whose name or lesson list holds something the profile functions treat specially.
struct StoreCase {
  std::string label;
  Text task;
  Text lessons;
};

// Names and lesson lists with brackets, comment and separator signs, quotes, blanks at either end, GBK
// characters whose second byte is one of [ \ ] |, bytes code page 936 has no character for, and a long
// list.
std::vector<StoreCase> StoreCases();

// A lesson list of `bytes` bytes, GBK and ASCII mixed.
Text LongLessonList(size_t bytes);

}  // namespace quorlin::testing
