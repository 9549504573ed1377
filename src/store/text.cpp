#include "store/text.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace quorlin {

namespace {

// True when `at` starts a character, given that `boundary` (at or before it) does. The byte before the
// last non-lead byte ahead of `at` ends a character, so only the run of lead bytes just before `at`
// decides: each pair of them is one character, and one left over swallows the byte at `at`.
bool StartsChar(const char* boundary, const char* at) {
  const char* run = at;
  while (run != boundary && IsLeadByte(run[-1])) --run;
  return (at - run) % 2 == 0;
}

}  // namespace

size_t FindChar(std::string_view text, char c, size_t from) {
  const char* boundary = text.data() + std::min(from, text.size());
  const char* end = text.data() + text.size();
  while (boundary != end) {
    const auto* found =
        static_cast<const char*>(std::memchr(boundary, c, static_cast<size_t>(end - boundary)));
    if (found == nullptr) break;
    if (StartsChar(boundary, found)) return static_cast<size_t>(found - text.data());
    // The match was the second byte of a character, which ends there.
    boundary = found + 1;
  }
  return std::string_view::npos;
}

size_t FindLastChar(std::string_view text, char c) {
  size_t found = std::string_view::npos;
  for (size_t at = FindChar(text, c); at != std::string_view::npos;
       at = FindChar(text, c, at + CharLength(text, at)))
    found = at;
  return found;
}

size_t FindText(std::string_view text, std::string_view needle, size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  for (size_t at = FindChar(text, needle[0], from); at != std::string_view::npos;
       at = FindChar(text, needle[0], at + CharLength(text, at))) {
    if (text.size() - at < needle.size()) break;
    if (std::memcmp(text.data() + at, needle.data(), needle.size()) == 0) return at;
  }
  return std::string_view::npos;
}

bool EndsOnCharBoundary(std::string_view text) {
  return text.empty() || !IsLeadByte(text.back()) || !StartsChar(text.data(), &text.back());
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t at = 0; at < a.size();) {
    const size_t length = CharLength(a, at);
    if (length == 1) {
      if (AsciiLower(a[at]) != AsciiLower(b[at])) return false;
    } else if (a.compare(at, length, b, at, length) != 0) {
      return false;
    }
    at += length;
  }
  return true;
}

std::uint32_t HashIgnoringCase(std::string_view name) {
  // FNV-1a over the folded bytes.
  std::uint32_t hash = 2166136261u;
  for (size_t at = 0; at < name.size();) {
    const size_t length = CharLength(name, at);
    for (size_t i = 0; i < length; ++i) {
      hash ^= static_cast<unsigned char>(length == 1 ? AsciiLower(name[at]) : name[at + i]);
      hash *= 16777619u;
    }
    at += length;
  }
  return hash;
}

std::vector<Text> SplitList(std::string_view value, char separator) {
  std::vector<Text> elements;
  ForEachListElement(value, separator, [&](std::string_view element) {
    elements.emplace_back(element);
    return true;
  });
  return elements;
}

int CountListElements(std::string_view value, char separator) {
  int count = 0;
  ForEachListElement(value, separator, [&](std::string_view) {
    ++count;
    return true;
  });
  return count;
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
