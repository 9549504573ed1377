#pragma once

#include <QString>
#include <filesystem>

namespace quorlin {

// A path as the system names it, from and to Qt's text: in the file-name encoding Qt uses on Linux, in
// UTF-16 on Windows, where the narrow form would lose every character outside the ANSI code page.
std::filesystem::path PathFromQString(const QString& path);
QString QStringFromPath(const std::filesystem::path& path);

}  // namespace quorlin
