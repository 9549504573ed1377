// Ctrl+E through the real window, and the exported checklist imported again as a plan of its own.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <chrono>
#include <filesystem>

#include "support/fake_dialogs.h"
#include "support/fake_main_view.h"
#include "support/gbk.h"
#include "support/temp_folder.h"
#include "ui/control_names.h"
#include "ui/handlers/export_progress.h"
#include "ui/native_path.h"
#include "ui/user_settings.h"
#include "ui/windows/main_window.h"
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
  testing::ChooseItem(*window.findChild<QComboBox*>(main_controls::kTaskSelector), 1);

  const std::filesystem::path exported = folder.StorePath().parent_path() / u8"英语复习.md";
  dialogs.setNextSaveName(exported);
  QTest::keyClick(window.findChild<QListView*>(main_controls::kChecklist), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(dialogs.offeredSaveNames.size(), 1u);
  EXPECT_EQ(dialogs.offeredSaveNames[0].filename(), std::filesystem::path(u8"英语.md"));
  EXPECT_EQ(testing::ReadBytes(exported),
            "## 英语\r\n\r\n- [x] 时态\r\n- [x] 从句 \\[x\\]\r\n- [ ] 虚拟语气\r\n");

  dialogs.setNextFileName(exported);
  window.findChild<QPushButton*>(main_controls::kImportButton)->click();
  // The ticks the file gives are timed as the import wrote them.
  EXPECT_TRUE(folder.Read().ends_with(Gbk(u8"[英语复习]\r\n目录=时态|从句 [x]|虚拟语气\r\n已完成=0,1\r\n") +
                                      testing::TickTimesLine("0-1:+0")));
}

// The import and export dialogs open in the folder of the last import or export, also in a later run:
// the folder is kept with the settings, not in the store.
TEST(ExportImport, DialogsOpenWhereTheLastImportOrExportWentAlsoInTheNextRun) {
  StoreFolder folder;
  folder.Write(Gbk(u8"[英语]\r\n目录=时态\r\n已完成=\r\n"));
  const std::filesystem::path root = folder.StorePath().parent_path();
  const std::filesystem::path plans = root / u8"计划", exports = root / u8"导出";
  std::filesystem::create_directories(plans);
  std::filesystem::create_directories(exports);
  testing::WriteBytes(plans / u8"数学.txt", "a\r\nb\r\n");
  const QString settings = QStringFromPath(root / u8"Quorlin设置.ini");
  const std::string storeBefore = [&] {
    FakeDialogs dialogs;
    MainWindow window(folder.Book(), dialogs, nullptr, UserSettings(settings));
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* importButton = window.findChild<QPushButton*>(main_controls::kImportButton);
    dialogs.setNextFileName(plans / u8"数学.txt");
    importButton->click();
    dialogs.setNextSaveName(exports / u8"全部.md");
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    importButton->click();
    EXPECT_EQ(dialogs.offeredSaveNames.at(0).parent_path(), plans);
    EXPECT_EQ(dialogs.offeredFileNames.at(1), exports);
    return folder.Read();
  }();
  EXPECT_EQ(storeBefore.find("lastFolder"), std::string::npos);

  FakeDialogs dialogs;
  MainWindow window(folder.Book(), dialogs, nullptr, UserSettings(settings));
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
  window.findChild<QPushButton*>(main_controls::kImportButton)->click();
  EXPECT_EQ(dialogs.offeredSaveNames.at(0).parent_path(), exports);
  EXPECT_EQ(dialogs.offeredFileNames.at(0), exports);
}

// An export to a name that is a link goes where the link leads and leaves the link; ".CSV" is CSV; the
// temporary file of an export killed earlier is swept from the folder.
TEST(ExportImport, AnExportThroughALinkWritesWhereItLeadsAndSweepsLeftovers) {
  StoreFolder folder;
  folder.Write(Gbk(u8"[英语]\r\n目录=时态|从句\r\n已完成=0\r\n"));
  const std::filesystem::path where = folder.StorePath().parent_path();
  const std::filesystem::path real = where / "real.csv";
  const std::filesystem::path link = where / u8"进度.CSV";
  std::filesystem::create_symlink("real.csv", link);
  const std::filesystem::path leftover = where / ".real.csv.4294967.0.tmp";
  testing::WriteBytes(leftover, "half an export");
  std::filesystem::last_write_time(leftover,
                                   std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));

  testing::FakeMainView view;
  FakeDialogs dialogs;
  dialogs.setNextSaveName(link);
  std::filesystem::path lastFolder = where;
  ExportProgress(view, dialogs, folder.Book(), "", lastFolder);

  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(testing::ReadBytes(real),
            "\xEF\xBB\xBF计划,序号,课程,已完成,完成日期\r\n英语,1,时态,1,\r\n英语,2,从句,0,\r\n");
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

}  // namespace
}  // namespace quorlin
