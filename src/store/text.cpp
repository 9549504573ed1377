#include "store/text.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace quorlin {

size_t FindChar(std::string_view text, char c, size_t from) {
  for (size_t at = from; at < text.size();) {
    if (text[at] == c) return at;
    at += CharLength(text, at);
  }
  return std::string_view::npos;
}

size_t FindLastChar(std::string_view text, char c) {
  size_t found = std::string_view::npos;
  for (size_t at = 0; at < text.size();) {
    if (text[at] == c) found = at;
    at += CharLength(text, at);
  }
  return found;
}

size_t FindText(std::string_view text, std::string_view needle, size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  for (size_t at = from; at < text.size() && text.size() - at >= needle.size();) {
    if (text[at] == needle[0] && std::memcmp(text.data() + at, needle.data(), needle.size()) == 0) return at;
    at += CharLength(text, at);
  }
  return std::string_view::npos;
}

bool EndsOnCharBoundary(std::string_view text) {
  size_t at = 0;
  size_t length = 0;
  for (; at < text.size(); at += length) length = CharLength(text, at);
  return text.empty() || length == 2 || !IsLeadByte(text.back());
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<Text> SplitList(std::string_view value, char separator) {
  std::vector<Text> elements;
  size_t start = 0;
  for (size_t at = FindChar(value, separator); at != std::string_view::npos;
       at = FindChar(value, separator, start)) {
    elements.emplace_back(value.substr(start, at - start));
    start = at + 1;
  }
  if (start < value.size()) elements.emplace_back(value.substr(start));
  return elements;
}

int CountListElements(std::string_view value, char separator) {
  int count = 0;
  size_t start = 0;
  for (size_t at = FindChar(value, separator); at != std::string_view::npos;
       at = FindChar(value, separator, start)) {
    ++count;
    start = at + 1;
  }
  return start < value.size() ? count + 1 : count;
}

namespace {

// The character at `at` folded to ASCII: full-width forms become their ASCII character and the
// ideographic space a blank. Any other double-byte character gives '\0'.
char FoldedChar(std::string_view text, size_t at) {
  if (CharLength(text, at) == 1) return IsLeadByte(text[at]) ? '\0' : text[at];
  const auto lead = static_cast<unsigned char>(text[at]);
  const auto trail = static_cast<unsigned char>(text[at + 1]);
  if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
  if (lead == 0xA1 && trail == 0xA1) return ' ';
  return '\0';
}

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int TextToInt(std::string_view text) {
  size_t at = 0;
  char c = '\0';
  while (at < text.size() && IsWhiteSpace(c = FoldedChar(text, at))) at += CharLength(text, at);
  if (at >= text.size()) return 0;

  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    at += CharLength(text, at);
  }
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
  std::int64_t value = 0;
  while (at < text.size()) {
    c = FoldedChar(text, at);
    if (c < '0' || c > '9') break;
    value = std::min<std::int64_t>(value * 10 + (c - '0'), limit);
    at += CharLength(text, at);
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace quorlin
