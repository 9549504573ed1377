#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <filesystem>

namespace quorlin {

// Tells when the store file changes on disk under the running app (a sync tool, another instance). The
// file and its folder are both watched: a file replaced by a rename is lost to a watch on the file alone.
// Bursts of changes are taken together; nothing is told while a modal window is open (it is told once that
// is closed) or when the file's size and time stamp are what they were when last told.
class StoreWatcher final : public QObject {
  Q_OBJECT

 public:
  StoreWatcher(std::filesystem::path storePath, QObject* parent);

 signals:
  void Changed();

 private:
  struct Stamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t time = 0;
    bool operator==(const Stamp&) const = default;
  };

  Stamp Look() const;
  void WatchPaths();
  void Settle();

  std::filesystem::path storePath_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  Stamp told_;
};

}  // namespace quorlin
