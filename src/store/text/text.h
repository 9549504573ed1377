#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// Every text inside the core is a byte string in code page 936 (GBK; GB18030's four-byte forms step as
// two double-byte pairs). This file is the one home of the rules by which such text is scanned: a lead
// byte, 0x81 to 0xFE, and the byte after it are one double-byte character, every other byte is a
// character of its own. So 0x80, the code page's euro sign, and 0xFF stand alone, as Windows reads them. A
// one-byte search never matches the second byte of a double-byte character, since in GBK each of
// @ [ \ ] ^ _ { | } is also a second byte.
using Text = std::string;

inline bool IsLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x81 && byte <= 0xFE;
}

// Byte length of the character starting at `at`; a lead byte at the very end stands alone.
inline size_t CharLength(std::string_view text, size_t at) {
  return IsLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
}

// Position of the first character equal to `c`, searching from `from` (a character start), or npos.
size_t FindChar(std::string_view text, char c, size_t from = 0);

// Calls `found` with the position of every CR and LF byte of the text, in order. One pass over the whole
// text, as a parse needs: cheaper than a search per line, which restarts on bytes not yet in the cache.
// Neither byte is ever the second byte of a character, so no character starts need be found.
void ForEachLineBreak(std::string_view text, const std::function<void(size_t)>& found);

// Position of the last character equal to `c`, or npos.
size_t FindLastChar(std::string_view text, char c);

// Position of the first occurrence of `needle` that begins at a character start, or npos.
size_t FindText(std::string_view text, std::string_view needle, size_t from = 0);

// True when the text ends on a character boundary: its last byte is not a lone lead byte that would
// swallow whatever byte is put after it.
bool EndsOnCharBoundary(std::string_view text);

// White space as the profile format sees it around names, keys and values: space, tab, line feed,
// vertical tab, form feed, carriage return, and the end-of-file mark 0x1A. Never the second byte of a
// double-byte character.
inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A'; }

// A task name, key or value as the store keeps and matches it: without blanks at either end.
std::string_view TrimBlanks(std::string_view text);

// True when two names are the same but for the letter case of ASCII letters, as section and key names
// are matched. Only whole one-byte characters fold: a second byte that looks like a letter is compared
// as it is.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// A hash of a name that equal names (EqualsIgnoringCase) share.
std::uint32_t HashIgnoringCase(std::string_view name);

// A text as far as its first zero byte: how every conversion and the pattern matcher read their input.
inline std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

// Splits a list value at a one-byte separator. An empty value has no elements and a separator at the
// very end adds no empty element.
std::vector<Text> SplitList(std::string_view value, char separator);

// The separators of a list among the 64 bytes from `block` on (fewer at the list's end), as bits: bit i
// for the byte at block + i. Blocks are scanned in turn from the list's start; `secondByte` says whether
// the block begins with the second byte of a character (false for the first) and is set for the next.
std::uint64_t ListSeparatorsIn(std::string_view value, char separator, size_t block, bool& secondByte);

// Calls `visit` with a view of each element SplitList would give, in order, while it returns true. Gives
// false when `visit` stopped it. The separators come a block at a time from the text library's own scan
// and `visit` is inlined here, so that nothing is written or read back per element.
template <typename Visit>
bool ForEachListElement(std::string_view value, char separator, Visit&& visit) {
  size_t start = 0;
  bool secondByte = false;
  for (size_t block = 0; block < value.size(); block += 64) {
    for (std::uint64_t found = ListSeparatorsIn(value, separator, block, secondByte); found != 0;
         found &= found - 1) {
      const size_t at = block + static_cast<size_t>(std::countr_zero(found));
      if (!visit(value.substr(start, at - start))) return false;
      start = at + 1;
    }
  }
  return start >= value.size() || visit(value.substr(start));
}

// The number of elements SplitList gives for the value, counted without building them.
int CountListElements(std::string_view value, char separator);

// The integer at the start of a text: leading white space, an optional sign, then decimal digits, up to
// the first other character. Full-width ASCII forms (A3A1..A3FE) and the ideographic space (A1A1) count
// as their ASCII characters. No digits give 0; values beyond the int range saturate.
int TextToInt(std::string_view text);

}  // namespace quorlin
