/*
 * Decides which file holds the task store and where the settings file lives, from an environment
 * variable, the executable's folder and Qt's per-user folders. ChooseStoreLocation and
 * ChooseSettingsFile apply the rules to paths passed in, so they can run without Qt state.
 * LocateStore and LocateSettingsFile feed them this process's values. PrepareStoreFolder checks
 * the chosen folder before any save, and DescribeStoreLocation turns the choice into one line of
 * help text.
 */
#include "app/store_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "store/task_store.h"
#include "ui/native_path.h"

namespace quorlin {
namespace {

// Whether a file can be made in the folder, as every save makes its replacement there first. The probe
// is removed at once.
// A path as the system writes it, with backslashes on Windows.
QString ShownPath(const std::filesystem::path& path) {
  return QDir::toNativeSeparators(QStringFromPath(path));
}

bool CanMakeFilesIn(const std::filesystem::path& folder) {
  // QTemporaryFile replaces the XXXXXX with unique characters, so the probe never collides with an
  // existing file.
  QTemporaryFile probe(QStringFromPath(folder / "quorlin-XXXXXX.tmp"));
  return probe.open();
}

}  // namespace

StoreLocation ChooseStoreLocation(const std::optional<std::filesystem::path>& named,
                                  const std::filesystem::path& programFolder,
                                  const std::filesystem::path& userDataFolder) {
  if (named && !named->empty()) {
    std::error_code error;
    std::filesystem::path file = std::filesystem::absolute(*named, error);
    // A path ending in a separator has no filename, so "sync/" from the current folder "/home/a"
    // becomes "/home/a/sync/" plus the usual store name. An existing folder is treated the same
    // way.
    if (!file.has_filename() || std::filesystem::is_directory(file, error)) file = StoreFileIn(file);
    // Normalising drops "." and ".." parts, so "a/./b/../store" is kept as "a/store".
    return {file.lexically_normal(), StorePlace::Named};
  }
  const std::filesystem::path beside = StoreFileIn(programFolder);
  // An existing store beside the program is checked before the marker, and both cases use the same
  // file; only the stated reason differs.
  if (TaskStore::Exists(beside)) return {beside, StorePlace::BesideProgram};
  if (TaskStore::Exists(programFolder / kPortableMarker)) return {beside, StorePlace::Portable};
  // An empty path is what PrepareStoreFolder and DescribeStoreLocation report as having no
  // per-user folder.
  if (userDataFolder.empty()) return {{}, StorePlace::UserData};
  return {StoreFileIn(userDataFolder), StorePlace::UserData};
}

StoreLocation LocateStore() {
  return ChooseStoreLocation(
      PathFromEnvironment(kStoreVariable), PathFromQString(QCoreApplication::applicationDirPath()),
      PathFromQString(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

std::filesystem::path ChooseSettingsFile(const StoreLocation& location,
                                         const std::filesystem::path& userConfigFolder) {
  // Not named after the store: the store's folder is searched for its sync tools' copies by that name.
  const std::filesystem::path name = u8"Quorlin设置.ini";
  const bool portable = location.place == StorePlace::BesideProgram || location.place == StorePlace::Portable;
  // Both places beside the program keep the settings next to the store, so copying that folder
  // carries them along.
  if (portable && !location.file.empty()) return location.file.parent_path() / name;
  if (userConfigFolder.empty()) return {};
  return userConfigFolder / name;
}

QString LocateSettingsFile(const StoreLocation& location) {
  return QStringFromPath(ChooseSettingsFile(
      location, PathFromQString(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))));
}

std::optional<QString> PrepareStoreFolder(const StoreLocation& location) {
  if (location.file.empty()) return QStringLiteral("找不到用户数据文件夹，任务将无法保存。");
  const std::filesystem::path folder = location.file.parent_path();
  std::error_code error;
  // The error is not read here; the second check below decides whether the folder is there.
  if (!std::filesystem::is_directory(folder, error)) std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder, error))
    return QStringLiteral("无法创建数据文件夹：\n%1\n任务将无法保存。").arg(ShownPath(folder));
  // An existing folder is probed too, because it may still refuse new files.
  if (!CanMakeFilesIn(folder))
    return QStringLiteral("无法写入数据文件夹：\n%1\n任务将无法保存。").arg(ShownPath(folder));
  return std::nullopt;
}

QString DescribeStoreLocation(const StoreLocation& location) {
  if (location.file.empty()) return QStringLiteral("任务存储文件：无（找不到用户数据文件夹）");
  QString why;
  switch (location.place) {
    case StorePlace::Named:
      why = QStringLiteral("由环境变量 %1 指定").arg(QLatin1String(kStoreVariable));
      break;
    case StorePlace::BesideProgram:
      why = QStringLiteral("程序旁已有存储文件");
      break;
    case StorePlace::Portable:
      why = QStringLiteral("程序旁有 %1，便携使用").arg(QLatin1String(kPortableMarker));
      break;
    case StorePlace::UserData:
      why = QStringLiteral("每个用户的数据文件夹");
      break;
  }
  return QStringLiteral("任务存储文件：%1（%2）").arg(ShownPath(location.file), why);
}

}  // namespace quorlin
