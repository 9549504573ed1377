// A failed daily copy is told in the main window's log by the window whose write met it, also where that
// window is a secondary one.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <functional>

#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/control_names.h"
#include "ui/windows/main_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;

// One way a secondary window writes the store: `open` starts from the main window and leads to a
// modal, and `write` acts on that modal to make the write happen.
struct Action {
  const char* name;
  std::function<void(MainWindow& main)> open;
  std::function<void(QWidget& window)> write;
};

TEST(BackupFailure, TheOverviewAndTheDeleteWindowTellTheFailedCopyOfTheirWrite) {
  const Action actions[] = {
      {"setting a target", [](MainWindow& main) { QTest::keyClick(&main, Qt::Key_H, Qt::ControlModifier); },
       [](QWidget& overview) {
         QTest::mouseClick(overview.findChild<QPushButton*>(overview_controls::kSetTargetButton),
                           Qt::LeftButton);
       }},
      {"deleting",
       [](MainWindow& main) {
         testing::ClickThroughWindow(*main.findChild<QPushButton*>(main_controls::kDeleteButton));
       },
       [](QWidget& remove) {
         remove.findChild<QComboBox*>(delete_controls::kTaskSelector)->setCurrentIndex(2);
         QTest::mouseClick(remove.findChild<QPushButton*>(delete_controls::kConfirmButton), Qt::LeftButton);
       }},
  };
  // Compared as GBK bytes, because LogText is searched with it, leading line break included.
  const Text failed = Gbk(u8"\r\n每日备份失败 无法写入备份文件夹");
  for (const Action& action : actions) {
    SCOPED_TRACE(action.name);
    // A fresh folder and main window for each action, so one action's failure and log line cannot
    // count for the next.
    StoreFolder folder;
    folder.Write(Gbk(u8"[英语]\r\n目录=a|b\r\n已完成=0\r\n[物理]\r\n目录=y\r\n"));
    const Text before = folder.Read();
    // A plain file where the backups folder would go makes creating that folder fail, which is
    // what makes the daily copy fail while the store itself stays writable.
    testing::WriteBytes(folder.StorePath().parent_path() / "backups", "a file where the folder should be");
    FakeDialogs dialogs;
    MainWindow main(folder.Book(), dialogs);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // The first callback opens the modal; the second gets that modal, or null if none came up.
    testing::WhileModal([&] { action.open(main); },
                        [&](QWidget* modal) {
                          ASSERT_NE(modal, nullptr);
                          action.write(*modal);
                        });
    // The failed copy must not stop the store write itself.
    EXPECT_NE(folder.Read(), before) << "the write went on";
    const Text log = main.LogText();
    ASSERT_NE(log.find(failed), Text::npos);
    // Equal first and last positions mean the message is in the log only once.
    EXPECT_EQ(log.find(failed), log.rfind(failed)) << "told once";
  }
}

}  // namespace
}  // namespace quorlin
