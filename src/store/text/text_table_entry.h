#pragma once

#include <string_view>

namespace quorlin {

// One fixed text of a generated table: its constant's name, its bytes in the text code page and the UTF-8
// it was written in.
struct TextTableEntry {
  std::string_view name;
  std::string_view bytes;
  std::string_view utf8;
};

}  // namespace quorlin
