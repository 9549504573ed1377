#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include "store/file/store_lock.h"

namespace quorlin {
namespace {

// The signal that ends a wait for the lock: its handler does nothing, and it is set up without restarting
// what it interrupts, so the waiting flock returns.
const int kWakeSignal = SIGRTMIN + 3;

void Wake(int) {}

// A blocking wait for the lock, given up after kWaitLimit: waiters then take turns as the system hands the
// lock on. A timer of this thread's own interrupts the wait. Gives 0 when locked, an error number when the
// system refused, nothing when given up on.
std::optional<int> WaitForLock(int fd) {
  static const bool ready = [] {
    struct sigaction action {};
    action.sa_handler = Wake;
    sigemptyset(&action.sa_mask);
    return sigaction(kWakeSignal, &action, nullptr) == 0;
  }();
  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = kWakeSignal;
  event._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
  timer_t timer{};
  if (!ready || timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) {
    return flock(fd, LOCK_EX) == 0 ? 0 : errno;  // no timer to be had: wait as long as it takes
  }
  const auto deadline = std::chrono::steady_clock::now() + StoreLock::kWaitLimit;
  std::optional<int> outcome;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    itimerspec once{};
    once.it_value.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
    once.it_value.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
    timer_settime(timer, 0, &once, nullptr);
    const int result = flock(fd, LOCK_EX);
    const int error = errno;
    itimerspec off{};
    timer_settime(timer, 0, &off, nullptr);
    if (result == 0) {
      outcome = 0;
      break;
    }
    if (error != EINTR) {
      outcome = error;
      break;
    }
  }
  timer_delete(timer);
  return outcome;
}

}  // namespace

StoreLock::StoreLock(const std::filesystem::path& storePath) {
  std::filesystem::path folder = storePath.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0 && errno == EWOULDBLOCK) {
    std::optional<int> waited = WaitForLock(fd);
    if (!waited) {
      close(fd);
      busy_ = true;
      return;
    }
    result = *waited == 0 ? 0 : -1;
  }
  // Where the file system cannot lock (some network shares refuse it on a folder), writing unlocked
  // is still atomic; refusing every write would make the store unusable there.
  exclusive_ = result == 0;
  folderFd_ = fd;
  held_ = true;
}

StoreLock::~StoreLock() {
  // Closing the folder releases the lock.
  if (folderFd_ >= 0) close(folderFd_);
}

}  // namespace quorlin
