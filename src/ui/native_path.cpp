/*
 * Converts between Qt strings, filesystem paths and environment values: UTF-16 on Windows, and
 * Qt's file-name encoding elsewhere.
 */
#include "ui/native_path.h"

#include <QFile>
#include <cstdlib>

namespace quorlin {

std::filesystem::path PathFromQString(const QString& path) {
#ifdef _WIN32
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString QStringFromPath(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

std::optional<std::filesystem::path> PathFromEnvironment(const char* name) {
#ifdef _WIN32
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  return PathFromQString(qEnvironmentVariable(name));
#else
  // The raw bytes are taken undecoded; a variable that is set but empty gives an empty path, not
  // nothing.
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::filesystem::path(value);
#endif
}

}  // namespace quorlin
