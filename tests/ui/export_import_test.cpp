// Ctrl+E through the real window, and the exported checklist imported again as a plan of its own.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListView>
#include <QPushButton>

#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/main_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;

TEST(ExportImport, CtrlEExportsTheShownPlanWhichImportsAgainWithItsTicks) {
  StoreFolder folder;
  folder.Write(
      Gbk(u8"[英语]\r\n目录=时态|从句 [x]|虚拟语气\r\n已完成=0,1\r\n[数学]\r\n目录=极限\r\n已完成=\r\n"));
  FakeDialogs dialogs;
  MainWindow window(folder.Book(), dialogs);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  testing::ChooseItem(*window.findChild<QComboBox*>(QStringLiteral("组合框1")), 1);

  const std::filesystem::path exported = folder.StorePath().parent_path() / u8"英语复习.md";
  dialogs.setNextSaveName(exported);
  QTest::keyClick(window.findChild<QListView*>(QStringLiteral("超级列表框1")), Qt::Key_E,
                  Qt::ControlModifier);
  ASSERT_EQ(dialogs.offeredSaveNames.size(), 1u);
  EXPECT_EQ(dialogs.offeredSaveNames[0].filename(), std::filesystem::path(u8"英语.md"));
  EXPECT_EQ(testing::ReadBytes(exported),
            "## 英语\r\n\r\n- [x] 时态\r\n- [x] 从句 [x]\r\n- [ ] 虚拟语气\r\n");

  dialogs.setNextFileName(exported);
  window.findChild<QPushButton*>(QStringLiteral("按钮_导入任务"))->click();
  EXPECT_TRUE(folder.Read().ends_with(Gbk(u8"[英语复习]\r\n目录=时态|从句 [x]|虚拟语气\r\n已完成=0,1\r\n")));
}

}  // namespace
}  // namespace quorlin
