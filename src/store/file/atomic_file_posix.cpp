#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "store/file/atomic_file.h"
#include "store/file/temporary_name.h"

namespace quorlin {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default action ends the process.
// Ignored, the write fails with EFBIG instead, like one to a full disk, and the old file stays. A handler
// the application installed is left in place.
void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
      current.sa_handler == SIG_DFL) {
    signal(SIGXFSZ, SIG_IGN);
  }
}

int OpenTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryPathFor(path);
    // 0666 so that a new store gets the permission bits the umask allows, as any created file would.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

unsigned long CurrentProcessId() { return static_cast<unsigned long>(getpid()); }

bool ProcessIsRunning(unsigned long id) {
  if (id == 0 || id > static_cast<unsigned long>(INT32_MAX)) return false;
  return kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

Replacement ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                                  int folderFd) {
  IgnoreFileSizeSignal();
  std::filesystem::path temporary;
  const int fd = OpenTemporary(path, temporary);
  if (fd < 0) return {};

  struct stat old {};
  bool ok = true;
  if (stat(path.c_str(), &old) == 0) {
    // A file without any write permission was made read-only on purpose: it is not replaced, whoever
    // writes (the rename would go through for its owner, and for root whatever the bits).
    ok = S_ISREG(old.st_mode) && (old.st_mode & 0222) != 0 && fchmod(fd, old.st_mode & 07777) == 0;
  } else {
    ok = errno == ENOENT;
  }
  for (std::string_view piece : pieces) ok = ok && WriteAll(fd, piece);
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return {};
  }
  // The content is in place; a failure to flush the folder only risks the rename after a power cut.
  if (folderFd >= 0) fsync(folderFd);
  return {.replaced = true};
}

}  // namespace quorlin
