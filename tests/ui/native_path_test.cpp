/*
 * Checks that a path with Chinese characters converts from QString to std::filesystem::path as
 * UTF-8 and back unchanged.
 */
#include "ui/native_path.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

TEST(NativePathTest, NamesCrossBetweenQtAndTheFileSystemWhole) {
  const QString chinese = QStringLiteral("/数据/Quorlin配置文件.ini");
  EXPECT_EQ(PathFromQString(chinese), std::filesystem::path(u8"/数据/Quorlin配置文件.ini"));
  EXPECT_EQ(QStringFromPath(PathFromQString(chinese)), chinese);
}

}  // namespace
}  // namespace quorlin
