#include "store/text.h"

#include <algorithm>
#include <bit>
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

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

std::uint64_t LoadWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit of each byte of `word` that equals `c`, for a word whose bytes are all below 0x80.
std::uint64_t MatchingAsciiBytes(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return ~(((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
}

bool IsLittleEndian() { return std::endian::native == std::endian::little; }

}  // namespace

// The text is walked forward a character at a time, eight bytes at once while they are all below 0x80:
// each of those is a character of its own, so a match among them is a match.
size_t FindChar(std::string_view text, char c, size_t from) {
  const char* const begin = text.data();
  const char* at = begin + std::min(from, text.size());
  const char* const end = begin + text.size();
  while (at != end) {
    if (IsLittleEndian() && end - at >= 8) {
      const std::uint64_t word = LoadWord(at);
      if ((word & kHighBits) == 0) {
        if (const std::uint64_t match = MatchingAsciiBytes(word, c))
          return static_cast<size_t>(at - begin) + static_cast<size_t>(std::countr_zero(match) / 8);
        at += 8;
        continue;
      }
    }
    if (*at == c) return static_cast<size_t>(at - begin);
    at += IsLeadByte(*at) && end - at > 1 ? 2 : 1;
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
  // The separators that start a character, 32 or 8 bytes at once while they are all below 0x80; one more
  // element unless the value's last character is a separator.
  if (value.empty()) return 0;
  const char* at = value.data();
  const char* const end = at + value.size();
  const char* lastChar = at;
  size_t separators = 0;
  // Each match is one high bit: moved down to a 1 per byte and summed, the product's top byte is the count.
  const auto count = [&](std::uint64_t sums) { separators += static_cast<size_t>((sums * kOnes) >> 56); };
  const auto matches = [&](const char* word) { return MatchingAsciiBytes(LoadWord(word), separator) >> 7; };
  while (at != end) {
    if (IsLittleEndian() && end - at >= 32 &&
        ((LoadWord(at) | LoadWord(at + 8) | LoadWord(at + 16) | LoadWord(at + 24)) & kHighBits) == 0) {
      count(matches(at) + matches(at + 8) + matches(at + 16) + matches(at + 24));
      at += 32;
      lastChar = at - 1;
    } else if (IsLittleEndian() && end - at >= 8 && (LoadWord(at) & kHighBits) == 0) {
      count(matches(at));
      at += 8;
      lastChar = at - 1;
    } else {
      if (*at == separator) ++separators;
      lastChar = at;
      at += IsLeadByte(*at) && end - at > 1 ? 2 : 1;
    }
  }
  return static_cast<int>(separators + (*lastChar == separator ? 0 : 1));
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
