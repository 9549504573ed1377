#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// What each system's side of text_encoding.h provides, with ICU or with the system's own conversions:
// `text` up to its first zero byte in UTF-16, and, when `offsets` is given, for every unit the offset of
// the bytes it came from.
std::u16string DecodeInCodePage(std::string_view text, unsigned codePage, std::vector<int32_t>* offsets);

}  // namespace quorlin
