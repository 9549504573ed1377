#include "store/text/block_scan.h"

#include <cstring>

namespace quorlin {

std::uint64_t CharsEqualIn(const char* block, size_t length, char c, bool& secondByte) {
  if (length >= 64) return CharsEqualInWhole(block, c, secondByte);
  if (length < 24) {
    // A few bytes are walked one character at a time, cheaper than copying them into a whole block.
    std::uint64_t found = 0;
    size_t at = secondByte ? 1 : 0;
    for (; at < length; at += IsLeadByte(block[at]) ? 2 : 1) {
      if (block[at] == c) found |= std::uint64_t{1} << at;
    }
    secondByte = at > length;
    return found;
  }
  char padded[64] = {};
  std::memcpy(padded, block, length);
  ByteMasks masks = MasksOf(padded, c);
  const std::uint64_t within = (std::uint64_t{1} << length) - 1;
  masks.equal &= within;
  masks.lead &= within;
  return masks.equal & ~SecondBytesOf(masks.lead, secondByte);
}

std::uint64_t CharsEqualInLast(const char* block, size_t length, char c, bool& secondByte) {
  // The 64 bytes that end where the text ends, moved down to the block's start.
  ByteMasks masks = MasksOf(block + length - 64, c);
  masks.equal >>= 64 - length;
  masks.lead >>= 64 - length;
  return masks.equal & ~SecondBytesOf(masks.lead, secondByte);
}

}  // namespace quorlin
