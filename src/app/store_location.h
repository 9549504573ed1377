#pragma once

#include <QString>
#include <filesystem>
#include <optional>

namespace quorlin {

// A file of this name beside the executable keeps the store there even before it exists (a copy of
// Quorlin on a USB stick, say).
inline constexpr char kPortableMarker[] = "quorlin-portable";

// Names another store file (or a folder to keep it in) for tests, scripts and synced folders.
inline constexpr char kStoreVariable[] = "QUORLIN_STORE";

// Why the store is where it is.
enum class StorePlace {
  Named,          // the environment variable names it
  BesideProgram,  // beside the executable, because a store is already there
  Portable,       // beside the executable, because of the portable marker
  UserData,       // the per-user data folder
};

struct StoreLocation {
  std::filesystem::path file;  // empty when no per-user data folder is known
  StorePlace place = StorePlace::UserData;
};

// The rule, in order: the variable's value when it is not empty (a folder, or a path ending in "/", holds
// the store file under its usual name; a relative path counts from the current folder); beside the
// executable when a store or the portable marker is there; else in the per-user data folder.
StoreLocation ChooseStoreLocation(const std::optional<std::filesystem::path>& named,
                                  const std::filesystem::path& programFolder,
                                  const std::filesystem::path& userDataFolder);

// The rule applied to this process: QUORLIN_STORE, the executable's folder and Qt's per-user
// application data folder. Needs the application's name set and a QCoreApplication.
StoreLocation LocateStore();

// Creates the folder that is to hold the store file when it is missing, so that the first write finds
// it. Returns what to tell the user when it cannot be created, or when no file can be made in it (a store
// beside a program installed where its user may not write): every save would fail. Nothing is removed or
// replaced either way.
std::optional<QString> PrepareStoreFolder(const StoreLocation& location);

// The file of the person's settings (the daily goal, the last folder): beside the store when it is kept
// beside the program (a portable copy), else in `userConfigFolder`, the system's usual place for them.
std::filesystem::path ChooseSettingsFile(const StoreLocation& location,
                                         const std::filesystem::path& userConfigFolder);
// The rule applied to this process, with Qt's per-user configuration folder.
QString LocateSettingsFile(const StoreLocation& location);

// One line for the help text: the store file and why it is that one.
QString DescribeStoreLocation(const StoreLocation& location);

}  // namespace quorlin
