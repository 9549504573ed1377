#pragma once

#include <QString>
#include <filesystem>
#include <optional>

namespace quorlin {

// A path as the system names it, from and to Qt's text: in the file-name encoding Qt uses on Linux, in
// UTF-16 on Windows, where the narrow form would lose every character outside the ANSI code page.
std::filesystem::path PathFromQString(const QString& path);
QString QStringFromPath(const std::filesystem::path& path);

// An environment variable's value as a path, nothing when it is not set: the bytes as they are on Linux,
// the UTF-16 value on Windows (a folder with a Chinese name whatever the ANSI code page).
std::optional<std::filesystem::path> PathFromEnvironment(const char* name);

}  // namespace quorlin
