#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace quorlin {

// The least any reader of a store must do: read the file's bytes and find its line ends with memchr.
// Gives the number of line feeds.
inline size_t ReadAndFindLineEnds(const std::filesystem::path& path, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  bytes.resize(std::filesystem::file_size(path));
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  close(fd);
  size_t lines = 0;
  const char* end = bytes.data() + filled;
  for (const char* at = bytes.data(); (at = static_cast<const char*>(std::memchr(at, '\n', end - at))); ++at)
    ++lines;
  return lines;
}

}  // namespace quorlin
