// On Windows a window's size counts its frame: the main window is 905 x 484 with it, whatever frame the
// system draws, and its controls keep their places inside.
#include <gtest/gtest.h>

#include <QWindow>

#include "support/fake_dialogs.h"
#include "ui/windows/main_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::StoreFolder;

TEST(WindowsFrameTest, TheMainWindowIsItsSizeFrameIncluded) {
  StoreFolder folder;
  FakeDialogs dialogs;
  MainWindow window(folder.Book(), dialogs);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(window.windowHandle()->frameMargins().isNull());
  EXPECT_EQ(window.frameGeometry().size(), MainWindow::kOuterSize);
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  for (const QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!control->isVisible()) continue;
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_TRUE(window.rect().contains(control->geometry()));
  }
}

}  // namespace
}  // namespace quorlin
