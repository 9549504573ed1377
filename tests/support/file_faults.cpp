// Stands in for the system calls of a file replacement: each passes straight on to the C library, except
// on a replacement's temporary file while a ScopedFileFault is alive. Linked into a test program, these
// definitions come before the C library's, so the code under test calls them unchanged.
#include "support/file_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace quorlin::testing {
namespace {

constexpr int kNoFault = -1;
std::atomic<int> injectedFault{kNoFault};
std::atomic<int> temporaryFd{-1};  // the temporary file opened last while a fault was set

bool Injected(FileStep step) { return injectedFault.load() == static_cast<int>(step); }

// The hidden ".<store>.<pid>.<n>.tmp" files that replacements write before renaming them.
bool IsTemporary(const char* path) {
  const char* name = std::strrchr(path, '/');
  name = name ? name + 1 : path;
  const size_t length = std::strlen(name);
  return name[0] == '.' && length > 4 && std::strcmp(name + length - 4, ".tmp") == 0;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

ScopedFileFault::ScopedFileFault(FileStep step) { injectedFault.store(static_cast<int>(step)); }

ScopedFileFault::~ScopedFileFault() {
  injectedFault.store(kNoFault);
  temporaryFd.store(-1);
}

}  // namespace quorlin::testing

using quorlin::testing::FileStep;

extern "C" int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  const bool temporary = (flags & O_CREAT) && quorlin::testing::IsTemporary(path);
  if (temporary && quorlin::testing::Injected(FileStep::Open)) {
    errno = EACCES;
    return -1;
  }
  static const auto next = quorlin::testing::Next<int (*)(const char*, int, ...)>("open");
  const int fd = next(path, flags, mode);
  if (temporary && fd >= 0 && quorlin::testing::injectedFault.load() != quorlin::testing::kNoFault)
    quorlin::testing::temporaryFd.store(fd);
  return fd;
}

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  if (fd >= 0 && fd == quorlin::testing::temporaryFd.load() && quorlin::testing::Injected(FileStep::Write)) {
    errno = ENOSPC;
    return -1;
  }
  static const auto next = quorlin::testing::Next<ssize_t (*)(int, const void*, size_t)>("write");
  return next(fd, bytes, count);
}

extern "C" int fsync(int fd) {
  if (fd >= 0 && fd == quorlin::testing::temporaryFd.load() && quorlin::testing::Injected(FileStep::Flush)) {
    errno = EIO;
    return -1;
  }
  static const auto next = quorlin::testing::Next<int (*)(int)>("fsync");
  return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  if (quorlin::testing::IsTemporary(from) && quorlin::testing::Injected(FileStep::Rename)) {
    errno = EACCES;
    return -1;
  }
  static const auto next = quorlin::testing::Next<int (*)(const char*, const char*)>("rename");
  return next(from, to);
}
