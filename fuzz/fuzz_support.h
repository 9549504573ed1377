#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "store/text/text.h"

namespace quorlin::fuzzing {

// A folder of this process's own under /dev/shm (or the temporary folder) for store files.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
    std::filesystem::path dir = base / ("quorlin-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  return folder;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Splits fuzz input into parts at a separator byte sequence that rarely occurs by chance.
inline std::string_view NextPart(std::string_view& rest) {
  constexpr std::string_view kCut = "\xFF\x00\xFF";
  std::string_view part = rest;
  size_t at = rest.find(kCut);
  if (at == std::string_view::npos) {
    rest = {};
    return part;
  }
  part = rest.substr(0, at);
  rest.remove_prefix(at + kCut.size());
  return part;
}

// A name or key as the store matches it: without blanks around it, ASCII letters in one case.
inline std::string MatchedName(std::string_view text) {
  std::string name(TrimBlanks(text));
  for (size_t at = 0; at < name.size(); at += CharLength(name, at)) {
    if (name[at] >= 'A' && name[at] <= 'Z') name[at] = static_cast<char>(name[at] - 'A' + 'a');
  }
  return name;
}

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace quorlin::fuzzing
