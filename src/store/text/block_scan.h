#pragma once

// The block scan behind text.h: 64 bytes at a time, with SSE2 where the processor has it. Private to the
// text library: only its own sources include this file (tests/layers checks it).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/text/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorlin {

inline constexpr std::uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAu;

// The bytes equal to `c` and the lead bytes among 64, as bits.
struct ByteMasks {
  std::uint64_t equal = 0;
  std::uint64_t lead = 0;
};

#if defined(__SSE2__)
// The top bits of the 16 bytes of `m`, placed as the bits of part `part` of a block of 64.
inline std::uint64_t PartBits(__m128i m, int part) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(m))) << (16 * part);
}
#endif

inline ByteMasks MasksOf(const char* bytes, char c) {
  ByteMasks masks;
#if defined(__SSE2__)
  // As signed bytes, lead bytes 0x81..0xFE are those above -128 and below -1.
  const __m128i target = _mm_set1_epi8(c);
  const __m128i belowLead = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i aboveLead = _mm_set1_epi8(static_cast<char>(0xFF));
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    masks.equal |= PartBits(_mm_cmpeq_epi8(v, target), part);
    masks.lead |= PartBits(_mm_and_si128(_mm_cmpgt_epi8(v, belowLead), _mm_cmplt_epi8(v, aboveLead)), part);
  }
#else
  for (int i = 0; i < 64; ++i) {
    masks.equal |= static_cast<std::uint64_t>(bytes[i] == c) << i;
    masks.lead |= static_cast<std::uint64_t>(IsLeadByte(bytes[i])) << i;
  }
#endif
  return masks;
}

// Which of 64 bytes are the second byte of a double-byte character, given their lead bytes and whether
// the first of them is one (`carry`, set to whether the byte after them is). A run of lead bytes begins at
// a character start and alternates first and second bytes, and the byte after the run is a second byte
// when the run's length is odd. Runs that begin at an even position have their second bytes at odd ones;
// adding a run's first bit to a run that begins at an odd position clears it, which finds those runs.
inline std::uint64_t SecondBytesOf(std::uint64_t lead, bool& carry) {
  const std::uint64_t in = carry ? 1 : 0;
  lead &= ~in;
  const std::uint64_t oddStarts = lead & ~(lead << 1) & kOddBits;
  const std::uint64_t oddRuns = lead & ~(lead + oddStarts);
  const std::uint64_t second = ((lead << 1) & (kOddBits ^ (oddRuns << 1))) | in;
  carry = ((lead & ~second) >> 63) != 0;
  return second;
}

// The characters equal to `c` among the 64 bytes at `block`, as bits (bit i for the byte at block + i).
// `secondByte` says whether the first of these bytes is the second byte of a double-byte character, and
// is set to whether the byte after them is: blocks of one text are scanned in turn.
inline std::uint64_t CharsEqualInWhole(const char* block, char c, bool& secondByte) {
  const ByteMasks masks = MasksOf(block, c);
  return masks.equal & ~SecondBytesOf(masks.lead, secondByte);
}

// The same for the `length` (at most 64) bytes at `block`.
std::uint64_t CharsEqualIn(const char* block, size_t length, char c, bool& secondByte);
// The same for the last `length` bytes of a text of 64 bytes or more, which need no copy to be read whole.
std::uint64_t CharsEqualInLast(const char* block, size_t length, char c, bool& secondByte);

// The characters equal to `c` among the 64 bytes of the text from `block` on, fewer at its end, as bits.
// A whole block is scanned here, inlined; only a text's last, short block calls out.
inline std::uint64_t CharsEqualInBlock(std::string_view text, char c, size_t block, bool& secondByte) {
  const size_t length = text.size() - block;
  if (length >= 64) return CharsEqualInWhole(text.data() + block, c, secondByte);
  return text.size() >= 64 ? CharsEqualInLast(text.data() + block, length, c, secondByte)
                           : CharsEqualIn(text.data() + block, length, c, secondByte);
}

// Calls `visit` with the bits of the characters equal to `c` of each block of 64 bytes from `from` (a
// character start) on, and the block's offset, in order, while it returns true.
template <typename Visit>
bool ForEachBlockOfChars(std::string_view text, char c, size_t from, Visit visit) {
  bool secondByte = false;
  for (size_t block = from; block < text.size(); block += 64) {
    if (!visit(CharsEqualInBlock(text, c, block, secondByte), block)) return false;
  }
  return true;
}

// Calls `visit` with the position of each character equal to `c`, from `from` (a character start) on, in
// order, while it returns true. Gives false when `visit` stopped it.
template <typename Visit>
bool ForEachCharEqual(std::string_view text, char c, size_t from, Visit visit) {
  return ForEachBlockOfChars(text, c, from, [&](std::uint64_t found, size_t block) {
    for (; found != 0; found &= found - 1) {
      if (!visit(block + static_cast<size_t>(std::countr_zero(found)))) return false;
    }
    return true;
  });
}

// Calls `visit` with the CR and LF bytes of each block of 64 bytes, as bits, and the block's offset, in
// order. Neither byte is ever the second byte of a character, so no character starts need be found.
template <typename Visit>
void ForEachBlockOfLineBreaks(std::string_view text, Visit visit) {
  size_t block = 0;
#if defined(__SSE2__)
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  // The CR and LF bytes among the 64 from `at` on, as bits; a long line is passed over with one test a block.
  const auto breaksIn = [&](const char* at) {
    __m128i parts[4];
    for (int part = 0; part < 4; ++part) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
      parts[part] = _mm_or_si128(_mm_cmpeq_epi8(v, carriageReturn), _mm_cmpeq_epi8(v, lineFeed));
    }
    const __m128i any = _mm_or_si128(_mm_or_si128(parts[0], parts[1]), _mm_or_si128(parts[2], parts[3]));
    if (_mm_movemask_epi8(any) == 0) return std::uint64_t{0};
    std::uint64_t breaks = 0;
    for (int part = 0; part < 4; ++part) breaks |= PartBits(parts[part], part);
    return breaks;
  };
  for (; text.size() - block >= 64; block += 64) visit(breaksIn(text.data() + block), block);
  const size_t rest = text.size() - block;
  if (rest == 0) return;
  if (text.size() >= 64) {
    // The 64 bytes that end where the text ends, less those already seen.
    visit(breaksIn(text.data() + text.size() - 64) >> (64 - rest), block);
    return;
  }
#endif
  for (; block < text.size(); block += 64) {
    std::uint64_t breaks = 0;
    for (size_t at = block; at < text.size() && at - block < 64; ++at) {
      if (text[at] == '\r' || text[at] == '\n') breaks |= std::uint64_t{1} << (at - block);
    }
    visit(breaks, block);
  }
}

}  // namespace quorlin
