// A store another program holds open (an editor, a virus scanner) cannot be replaced: the save says in the
// log that it is held, the file keeps its bytes and the ticks stay in the window, to be saved once it is let
// go.
#include <gtest/gtest.h>
#include <windows.h>

#include <QComboBox>
#include <QListView>
#include <QPushButton>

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

// Opens the file as editors do: reading and writing shared, deleting and renaming over it not.
class HeldFile {
 public:
  explicit HeldFile(const std::filesystem::path& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() { Release(); }
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (Held()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

TEST(WindowsHeldStoreTest, ASaveWhileAnotherProgramHoldsTheStoreFailsWholeAndSucceedsOnceItLetsGo) {
  StoreFolder folder;
  const Text before = Gbk(u8"[英语]\r\n目录=第1课|第2课\r\n已完成=\r\n");
  folder.Write(before);
  FakeDialogs dialogs;
  MainWindow window(folder.Book(), dialogs);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  testing::ChooseItem(*window.findChild<QComboBox*>(main_controls::kTaskSelector), 1);
  testing::ClickCheckBox(*window.findChild<QListView*>(main_controls::kChecklist), 1);
  auto* save = window.findChild<QPushButton*>(main_controls::kSaveButton);

  HeldFile editor(folder.StorePath());
  ASSERT_TRUE(editor.Held());
  QTest::mouseClick(save, Qt::LeftButton);
  const Text failed = Gbk(u8"\r\n保存失败 配置文件正被其他程序占用，稍后再按 Ctrl+S");
  EXPECT_TRUE(window.LogText().ends_with(failed)) << testing::Utf8(window.LogText());
  EXPECT_TRUE(window.IsTicked(1));
  editor.Release();
  EXPECT_EQ(folder.Read(), before);

  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_TRUE(window.LogText().ends_with(Gbk(u8"\r\n保存成功")));
  EXPECT_EQ(folder.Read(), Gbk(u8"[英语]\r\n目录=第1课|第2课\r\n已完成=1\r\n完成日期=2026-03-02\r\n") +
                               testing::TickTimesLine("1:+0"));
}

}  // namespace
}  // namespace quorlin
