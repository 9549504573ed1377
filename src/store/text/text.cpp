#include "store/text/text.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#include "store/text/block_scan.h"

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
  size_t found = std::string_view::npos;
  ForEachCharEqual(text, c, from, [&](size_t at) {
    found = at;
    return false;
  });
  return found;
}

void ForEachLineBreak(std::string_view text, const std::function<void(size_t)>& found) {
  ForEachBlockOfLineBreaks(text, [&](std::uint64_t breaks, size_t block) {
    for (; breaks != 0; breaks &= breaks - 1) found(block + static_cast<size_t>(std::countr_zero(breaks)));
  });
}

size_t FindLastChar(std::string_view text, char c) {
  if (!IsLeadByte(c)) {
    // Searched from the end: a byte that is no lead byte ends every run of lead bytes, so the runs walked
    // back over to tell whether a match starts a character never overlap.
    for (size_t at = text.size(); at-- > 0;) {
      if (text[at] == c && StartsChar(text.data(), text.data() + at)) return at;
    }
    return std::string_view::npos;
  }
  size_t found = std::string_view::npos;
  ForEachCharEqual(text, c, 0, [&](size_t at) {
    found = at;
    return true;
  });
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
  if (a == b) return true;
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
  // FNV-1a over the characters, one-byte ones folded.
  constexpr std::uint32_t kPrime = 16777619u;
  std::uint32_t hash = 2166136261u;
  const char* at = name.data();
  const char* const end = at + name.size();
  while (at != end) {
    if (IsLeadByte(*at) && end - at > 1) {
      // Both bytes of a character in one step, above the range of one-byte characters.
      hash = (hash ^ (static_cast<std::uint32_t>(static_cast<unsigned char>(at[0])) << 8 |
                      static_cast<unsigned char>(at[1]))) *
             kPrime;
      at += 2;
    } else {
      hash = (hash ^ static_cast<unsigned char>(AsciiLower(*at))) * kPrime;
      ++at;
    }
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

std::uint64_t ListSeparatorsIn(std::string_view value, char separator, size_t block, bool& secondByte) {
  return CharsEqualInBlock(value, separator, block, secondByte);
}

// Counting sets of bits is one instruction where the processor has it, which Debian's baseline for
// x86-64 does not assume: a second copy of the function uses it where it is found at start.
#if defined(__x86_64__) && defined(__linux__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define QUORLIN_WITH_POPCNT_CLONE __attribute__((target_clones("popcnt", "default")))
#endif
#endif
#ifndef QUORLIN_WITH_POPCNT_CLONE
#define QUORLIN_WITH_POPCNT_CLONE
#endif

QUORLIN_WITH_POPCNT_CLONE int CountListElements(std::string_view value, char separator) {
  // One element more than separators, unless the last character is one.
  if (value.empty()) return 0;
  int separators = 0;
  std::uint64_t lastFound = 0;
  bool secondByte = false;
  // The blocks of ForEachBlockOfChars, walked here so that the count stays inside this function.
  size_t block = 0;
  for (; value.size() - block >= 64; block += 64) {
    lastFound = CharsEqualInWhole(value.data() + block, separator, secondByte);
    separators += std::popcount(lastFound);
  }
  if (block < value.size()) {
    const size_t length = value.size() - block;
    lastFound = value.size() >= 64 ? CharsEqualInLast(value.data() + block, length, separator, secondByte)
                                   : CharsEqualIn(value.data() + block, length, separator, secondByte);
    separators += std::popcount(lastFound);
  }
  const size_t lastBit = (value.size() - 1) % 64;
  return separators + ((lastFound >> lastBit) & 1 ? 0 : 1);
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
  // Up to nine plain digits followed by a one-byte character that is no digit, as the app writes its
  // numbers, are read at once.
  int plain = 0;
  size_t digits = 0;
  for (; digits < text.size() && digits < 9 && text[digits] >= '0' && text[digits] <= '9'; ++digits)
    plain = plain * 10 + (text[digits] - '0');
  if (digits > 0 &&
      (digits == text.size() || (!IsLeadByte(text[digits]) && (text[digits] < '0' || text[digits] > '9'))))
    return plain;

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
