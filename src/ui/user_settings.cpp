/*
 * Loads the daily goal and the last folder once, when the object is built, and keeps both in
 * members that the getters read. Each setter changes the member first. Only when a file was given
 * does it then write that one key and sync at once. With no file, the values live only in memory.
 */
#include "ui/user_settings.h"

#include <QSettings>
#include <algorithm>

#include "ui/native_path.h"

namespace quorlin {
namespace {

const QString kDailyGoalKey = QStringLiteral("dailyGoal");
const QString kLastFolderKey = QStringLiteral("lastFolder");

}  // namespace

UserSettings::UserSettings(const QString& file) {
  if (file.isEmpty()) return;
  file_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
  // A missing or non-numeric value reads as 0, and a stored 250 comes back as kLargestDailyGoal.
  dailyGoal_ = std::clamp(file_->value(kDailyGoalKey, 0).toInt(), 0, kLargestDailyGoal);
  lastFolder_ = PathFromQString(file_->value(kLastFolderKey).toString());
}

UserSettings::~UserSettings() = default;
UserSettings::UserSettings(UserSettings&&) noexcept = default;
UserSettings& UserSettings::operator=(UserSettings&&) noexcept = default;

void UserSettings::SetDailyGoal(int goal) {
  dailyGoal_ = std::clamp(goal, 0, kLargestDailyGoal);
  if (!file_) return;
  file_->setValue(kDailyGoalKey, dailyGoal_);
  file_->sync();
}

void UserSettings::SetLastFolder(const std::filesystem::path& folder) {
  // An unchanged folder costs no write to the file.
  if (folder == lastFolder_) return;
  lastFolder_ = folder;
  if (!file_) return;
  file_->setValue(kLastFolderKey, QStringFromPath(folder));
  file_->sync();
}

}  // namespace quorlin
