#include "ui/store_watcher.h"

#include <QApplication>
#include <system_error>

#include "store/file/atomic_file.h"
#include "ui/native_path.h"

namespace quorlin {
namespace {

// Changes closer together than this are taken as one: a write renames a temporary file over the store.
constexpr int kSettleMilliseconds = 150;
// How often a change is looked at again while a modal window keeps it from being shown.
constexpr int kModalRetryMilliseconds = 500;

}  // namespace

StoreWatcher::StoreWatcher(std::filesystem::path storePath, QObject* parent)
    : QObject(parent), storePath_(std::move(storePath)) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, &StoreWatcher::Settle);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
  told_ = Look();
  WatchPaths();
}

StoreWatcher::Stamp StoreWatcher::Look() const {
  // A store that is a link is looked at where it leads.
  const std::filesystem::path target = FinalTarget(storePath_);
  std::error_code error;
  Stamp stamp;
  stamp.size = std::filesystem::file_size(target, error);
  if (error) return {};
  const auto time = std::filesystem::last_write_time(target, error);
  if (error) return {};
  stamp.exists = true;
  stamp.time = time.time_since_epoch().count();
  return stamp;
}

void StoreWatcher::WatchPaths() {
  const std::filesystem::path target = FinalTarget(storePath_);
  QStringList paths;
  for (const std::filesystem::path& path : {storePath_, target}) {
    if (path.empty()) continue;
    paths << QStringFromPath(path) << QStringFromPath(path.parent_path());
  }
  paths.removeDuplicates();
  // A path watched already, or one that does not exist (yet), is passed over.
  const QStringList watched = watcher_.files() + watcher_.directories();
  for (const QString& path : paths) {
    std::error_code error;
    if (!watched.contains(path) && std::filesystem::exists(PathFromQString(path), error))
      watcher_.addPath(path);
  }
}

void StoreWatcher::Settle() {
  // The file may have been replaced by a rename: its new self is watched again.
  WatchPaths();
  if (QApplication::activeModalWidget()) {
    settle_.start(kModalRetryMilliseconds);
    return;
  }
  settle_.setInterval(kSettleMilliseconds);
  const Stamp now = Look();
  if (now == told_) return;
  told_ = now;
  emit Changed();
}

}  // namespace quorlin
