#pragma once

#include <chrono>
#include <filesystem>

namespace quorlin {

// An exclusive lock on the folder that holds a store file, held for one read-modify-write so that two
// running instances never lose each other's update: an advisory lock (flock) on the open folder, or on
// Windows a named mutex of the folder's full path.
//
// The folder is locked rather than the file because every write replaces the file by a new one: a lock
// on the old file would no longer guard the path. The folder stays the same, and locking it needs no
// extra lock file beside the store.
class StoreLock {
 public:
  // How long a writer waits for another instance to let go: long enough for any real write, short enough
  // that a stopped or hung instance never freezes the window.
  static constexpr std::chrono::milliseconds kWaitLimit{2000};

  // Waits until the lock is held, at most kWaitLimit. Held() is false when the folder cannot be opened or
  // another holder kept it (Busy()); on a file system that cannot lock a folder at all, the folder is open
  // but unlocked.
  explicit StoreLock(const std::filesystem::path& storePath);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  bool Held() const { return held_; }
  // True when no other writer can hold the lock now (the file system did lock the folder).
  bool Exclusive() const { return exclusive_; }
  // The open folder, to flush after a rename; -1 where there is none (Windows).
  int FolderFd() const { return folderFd_; }
  // True when another holder kept the lock for all of kWaitLimit.
  bool Busy() const { return busy_; }

 private:
  int folderFd_ = -1;
  void* mutex_ = nullptr;  // Windows: the named mutex this object owns while exclusive
  bool held_ = false;
  bool exclusive_ = false;
  bool busy_ = false;
};

}  // namespace quorlin
