#include "progress/lesson_text.h"

namespace quorlin {
namespace {

constexpr std::string_view kFullWidthBar = "\xA3\xFC";  // "｜" in code page 936

}  // namespace

Text LessonTextOf(std::string_view typed) {
  const std::string_view trimmed = TrimBlanks(typed);
  Text text;
  text.reserve(trimmed.size());
  for (size_t at = 0; at < trimmed.size();) {
    // Stepped a character at a time: "|" may be the second byte of a double-byte character.
    const size_t length = CharLength(trimmed, at);
    const char c = trimmed[at];
    if (length == 1 && c == '|') {
      text += kFullWidthBar;
    } else if (length == 1 && (c == '\r' || c == '\n' || c == '\0')) {
      text += ' ';
    } else {
      text.append(trimmed.substr(at, length));
    }
    at += length;
  }
  // A lead byte left without its second byte would not read back.
  if (!EndsOnCharBoundary(text)) text.pop_back();
  return Text(TrimBlanks(text));
}

}  // namespace quorlin
