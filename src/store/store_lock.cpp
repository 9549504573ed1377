#include "store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace quorlin {

StoreLock::StoreLock(const std::filesystem::path& storePath) {
  std::filesystem::path folder = storePath.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  int result;
  for (;;) {
    result = flock(fd, LOCK_EX | LOCK_NB);
    if (result == 0 || (errno != EWOULDBLOCK && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      close(fd);
      busy_ = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Where the file system cannot lock (some network shares refuse it on a folder), writing unlocked
  // is still atomic; refusing every write would make the store unusable there.
  exclusive_ = result == 0;
  folderFd_ = fd;
}

StoreLock::~StoreLock() {
  // Closing the folder releases the lock.
  if (folderFd_ >= 0) close(folderFd_);
}

}  // namespace quorlin
