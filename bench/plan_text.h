#pragma once

#include <iterator>
#include <random>
#include <string>

namespace quorlin {

// A UTF-8 plan of about `bytes` bytes (never more than 64 past them): lines of 20 to 60 bytes, each a lesson
// number, then Chinese characters, ended by CR LF.
inline std::string MakePlan(size_t bytes) {
  static const char* const kCharacters[] = {"\xE7\xAC\xAC", "\xE8\xAF\xBE", "\xE8\x8B\xB1", "\xE8\xAF\xAD",
                                            "\xE8\xAF\xAD", "\xE6\xB3\x95", "\xE6\x97\xB6", "\xE6\x80\x81",
                                            "\xE4\xBB\x8E", "\xE5\x8F\xA5", "\xE6\x95\xB0", "\xE5\xAD\xA6"};
  std::mt19937 random(42);
  std::uniform_int_distribution<size_t> length(20, 60);
  std::uniform_int_distribution<size_t> character(0, std::size(kCharacters) - 1);
  std::string plan;
  plan.reserve(bytes + 64);
  for (int lesson = 1; plan.size() < bytes; ++lesson) {
    std::string line = std::to_string(lesson) + " ";
    const size_t target = length(random) - 2;
    while (line.size() + 3 <= target) line += kCharacters[character(random)];
    line.append(target - line.size(), '.');
    plan += line;
    plan += "\r\n";
  }
  return plan;
}

}  // namespace quorlin
