#pragma once

#include <QString>
#include <filesystem>
#include <memory>

class QSettings;

namespace quorlin {

// The most lessons a day a goal asks for.
inline constexpr int kLargestDailyGoal = 99;

// What the person chose that is no part of any plan, kept in an INI file of its own, never in the store:
// the daily goal and the folder of the last import or export. Every change is written at once.
class UserSettings {
 public:
  // Kept in `file`; with no file, only for as long as the program runs.
  explicit UserSettings(const QString& file = {});
  ~UserSettings();
  UserSettings(UserSettings&&) noexcept;
  UserSettings& operator=(UserSettings&&) noexcept;

  // Lessons a day to aim at over all plans; 0 when there is no goal.
  int DailyGoal() const { return dailyGoal_; }
  void SetDailyGoal(int goal);

  // Where the import and export dialogs open; empty before the first of them.
  const std::filesystem::path& LastFolder() const { return lastFolder_; }
  void SetLastFolder(const std::filesystem::path& folder);

 private:
  std::unique_ptr<QSettings> file_;
  int dailyGoal_ = 0;
  std::filesystem::path lastFolder_;
};

}  // namespace quorlin
