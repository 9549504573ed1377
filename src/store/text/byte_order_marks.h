#pragma once

#include <string_view>

namespace quorlin {

// The marks that open a file written in UTF-8 or UTF-16 by an editor that says so.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

}  // namespace quorlin
