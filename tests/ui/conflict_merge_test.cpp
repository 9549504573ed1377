// Several computers, one store: the window that merges a conflict copy, driven by keys, and the main
// window following a store changed on disk while it runs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "store/daily_backup.h"
#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/control_names.h"
#include "ui/windows/conflict_merge_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/qt_dialogs.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;

// The fake answers, but the merge question is asked in the real window.
class MergeInRealWindow final : public FakeDialogs {
 public:
  bool ConfirmConflictMerge(const ConflictPreview& preview) override {
    conflictPreviews.push_back(preview);
    return real_.ConfirmConflictMerge(preview);
  }

 private:
  QtDialogs real_;
};

const char8_t kCopyName[] = u8"Quorlin配置文件.sync-conflict-20261213-101500-ABCDEFG.ini";

class ConflictMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Clock().Set(testing::D("2026-12-13"));
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::create_directories(Folder() / "backups");
    // Both computers started from the day's backup: 第1课 done.
    Write(Folder() / "backups" / u8"Quorlin配置文件-2026-12-12.ini",
          u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=0\r\n", now - std::chrono::hours(24));
    // Here 第1课 was unticked and 第2课 ticked; there 第3课 was ticked and a plan added.
    Write(folder_.StorePath(), u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=1\r\n",
          now - std::chrono::hours(2));
    Write(Copy(), u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=0,2\r\n[数学]\r\n目录=极限\r\n已完成=0\r\n",
          now - std::chrono::hours(1));
  }

  std::filesystem::path Folder() const { return folder_.StorePath().parent_path(); }
  std::filesystem::path Copy() const { return Folder() / std::filesystem::path(kCopyName); }
  static void Write(const std::filesystem::path& path, std::u8string_view utf8,
                    std::filesystem::file_time_type when) {
    testing::WriteBytes(path, Gbk(utf8));
    std::filesystem::last_write_time(path, when);
  }

  // Starts the main window; the merge window it offers at once gets `key`.
  void StartAndAnswer(Qt::Key key) {
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* merge = qobject_cast<ConflictMergeWindow*>(QApplication::activeModalWidget());
      if (!merge || answered) return;
      answered = true;
      EXPECT_EQ(merge->windowTitle(), QStringLiteral("合并冲突副本"));
      const QString summary = merge->findChild<QLabel*>(merge_controls::kSummary)->text();
      EXPECT_TRUE(summary.contains(QString::fromUtf8(reinterpret_cast<const char*>(kCopyName))));
      EXPECT_TRUE(summary.contains(QStringLiteral("以 2026-12-12 的每日备份为共同基准")));
      auto* list = merge->findChild<QListWidget*>(merge_controls::kChanges);
      QStringList lines;
      for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
      EXPECT_EQ(lines, (QStringList{QStringLiteral("《英语》"),
                                    QStringLiteral("    副本已完成  第1课（合并后未完成）"),
                                    QStringLiteral("    本机已完成  第2课（合并后已完成）"),
                                    QStringLiteral("    副本已完成  第3课（合并后已完成）"),
                                    QStringLiteral("《数学》  仅副本中有，合并后加入")}));
      QTest::keyClick(merge, key);
    });
    poll.start(20);
    window_ = std::make_unique<MainWindow>(folder_.Book(), dialogs_);
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered && !QApplication::activeModalWidget(); }));
  }

  StoreFolder folder_;
  MergeInRealWindow dialogs_;
  // Answers, until the window is gone, any merge window a test leaves open, so that none waits forever.
  QTimer escape_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(ConflictMergeTest, EnterMergesBothSidesAndMovesTheCopyIntoBackups) {
  StartAndAnswer(Qt::Key_Return);
  EXPECT_EQ(folder_.Read(), Gbk(u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=1,2\r\n"
                                u8"[数学]\r\n目录=极限\r\n已完成=0\r\n"));
  EXPECT_FALSE(std::filesystem::exists(Copy()));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "backups" / std::filesystem::path(kCopyName)));
  const std::string log = testing::Utf8(window_->LogText());
  EXPECT_NE(
      log.find(reinterpret_cast<const char*>(u8"\r\n《英语》 新增勾选:1 取消勾选:0\r\n《数学》 已加入\r\n"
                                             u8"冲突副本已移入 backups 文件夹")),
      std::string::npos)
      << log;
  // The merge is this window's own: it is not told as a change made elsewhere.
  EXPECT_EQ(log.find(reinterpret_cast<const char*>(u8"已在别处更改")), std::string::npos);
  // The selector lists the plan that came with the copy.
  EXPECT_EQ(window_->findChild<QComboBox*>(main_controls::kTaskSelector)->count(), 3);
  // Merged once: becoming active again asks nothing more.
  window_->activateWindow();
  QTest::qWait(50);
  EXPECT_EQ(dialogs_.conflictPreviews.size(), 1u);
}

TEST_F(ConflictMergeTest, EscapeLeavesBothFilesAsTheyWere) {
  const std::string store = folder_.Read();
  const std::string copy = testing::ReadBytes(Copy());
  StartAndAnswer(Qt::Key_Escape);
  EXPECT_EQ(folder_.Read(), store);
  EXPECT_EQ(testing::ReadBytes(Copy()), copy);
  EXPECT_TRUE(testing::Utf8(window_->LogText())
                  .ends_with(std::string(reinterpret_cast<const char*>(u8"暂不合并冲突副本：")) +
                             reinterpret_cast<const char*>(kCopyName)));
  // Put off for this run: becoming active again offers only a copy that came meanwhile.
  // From here on every merge window is answered with Escape, so that none can wait for an answer.
  QObject::connect(&escape_, &QTimer::timeout, [] {
    if (auto* merge = qobject_cast<ConflictMergeWindow*>(QApplication::activeModalWidget()))
      QTest::keyClick(merge, Qt::Key_Escape);
  });
  escape_.start(20);
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  // The copy comes while another window is active, after any offer still pending from the first answer.
  const std::filesystem::path later = Folder() / std::filesystem::path(u8"Quorlin配置文件-LAPTOP.ini");
  testing::WriteBytes(later, folder_.Read());
  dialogs_.conflictPreviews.clear();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.conflictPreviews.empty(); }));
  EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }));
  ASSERT_EQ(dialogs_.conflictPreviews.size(), 1u);
  EXPECT_EQ(dialogs_.conflictPreviews[0].copy, later);
  EXPECT_TRUE(std::filesystem::exists(later));
}

TEST(ConflictMergeWindowTest, SaysWhenThereIsNoCommonBase) {
  ConflictPreview preview;
  preview.copy = std::filesystem::path(u8"Quorlin配置文件-LAPTOP.ini");
  preview.readable = true;
  ConflictMergeWindow window(preview);
  EXPECT_TRUE(window.findChild<QLabel*>(merge_controls::kSummary)
                  ->text()
                  .contains(QStringLiteral("没有找到共同的基准备份：合并取两边勾选的并集")));
  EXPECT_TRUE(window.findChild<QPushButton*>(merge_controls::kMergeButton)->isDefault());
}

TEST(ConflictMergeWindowTest, SaysWhichPlanTheCopyRenamed) {
  ConflictPreview preview;
  preview.copy = std::filesystem::path(u8"Quorlin配置文件-LAPTOP.ini");
  preview.readable = true;
  PlanMergeNote note;
  note.name = Gbk(u8"英语");
  note.fate = PlanFate::Merged;
  note.renamedTo = Gbk(u8"英语语法");
  note.writes = true;
  preview.merge.plans.push_back(note);
  ConflictMergeWindow window(preview);
  auto* list = window.findChild<QListWidget*>(merge_controls::kChanges);
  ASSERT_GE(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("《英语》"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("    副本中已改名为《英语语法》，合并后用新名"));
}

// Shows the main window with the store's first plan chosen and its first lesson ticked, not saved.
void ShowWithAnUnsavedTick(MainWindow& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  testing::ChooseItem(*window.findChild<QComboBox*>(main_controls::kTaskSelector), 1);
  testing::ClickCheckBox(*window.findChild<QListView*>(main_controls::kChecklist), 0);
  ASSERT_TRUE(window.HasUnsavedTicks());
}

TEST(LiveStoreTest, AStoreReplacedOnDiskIsShownAndUnsavedTicksSaveMerged) {
  StoreFolder folder;
  folder.Write(Gbk(u8"[英语]\r\n目录=时态|从句|虚拟语气\r\n已完成=\r\n"));
  FakeDialogs dialogs;
  MainWindow window(folder.Book(), dialogs);
  ShowWithAnUnsavedTick(window);
  if (::testing::Test::HasFatalFailure()) return;
  auto* selector = window.findChild<QComboBox*>(main_controls::kTaskSelector);
  auto* list = window.findChild<QListView*>(main_controls::kChecklist);

  // Another computer's save arrives through the sync tool: a new file renamed over the store.
  const std::filesystem::path incoming = folder.StorePath().parent_path() / "incoming.tmp";
  testing::WriteBytes(incoming,
                      Gbk(u8"[英语]\r\n目录=时态|从句|虚拟语气\r\n已完成=2\r\n完成日期=2026-03-01\r\n"
                          u8"[数学]\r\n目录=极限|导数\r\n已完成=\r\n"));
  std::filesystem::rename(incoming, folder.StorePath());

  ASSERT_TRUE(QTest::qWaitFor([&] { return selector->count() == 3; }));
  EXPECT_EQ(selector->currentIndex(), 1);
  EXPECT_EQ(window.Ticks(), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(window.HasUnsavedTicks());
  EXPECT_TRUE(window.findChild<QLabel*>(main_controls::kUnsavedSign)->isVisible());
  EXPECT_TRUE(testing::Utf8(window.LogText())
                  .ends_with(reinterpret_cast<const char*>(u8"配置文件已在别处更改，已重新读取")));

  QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(folder.Read(),
            Gbk(u8"[英语]\r\n目录=时态|从句|虚拟语气\r\n已完成=0,2\r\n完成日期=2026-03-02,2026-03-01\r\n") +
                testing::TickTimesLine("0:+0") + Gbk(u8"[数学]\r\n目录=极限|导数\r\n已完成=\r\n"));
  EXPECT_FALSE(window.HasUnsavedTicks());

  // A second replacement, by the same name again: the watch follows the new file.
  testing::WriteBytes(incoming, Gbk(u8"[英语]\r\n目录=时态|从句|虚拟语气\r\n已完成=0,1,2\r\n"));
  std::filesystem::rename(incoming, folder.StorePath());
  ASSERT_TRUE(QTest::qWaitFor([&] { return selector->count() == 2; }));
  EXPECT_EQ(window.Ticks(), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(window.HasUnsavedTicks());
}

// What a sync tool does to the store while an unsaved tick is shown: the store is kept as shown, said
// once, and read again when a usable store is back; a save meanwhile never reports success.
TEST(LiveStoreTest, AStoreGoneEmptiedOrUnreadableForAWhileKeepsThePlanAndItsUnsavedTicks) {
  const std::string plan = Gbk(u8"[英语]\r\n目录=时态|从句|虚拟语气\r\n已完成=\r\n");
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
  } cases[] = {
      {"renamed away",
       [](const std::filesystem::path& store) { std::filesystem::rename(store, store.string() + ".away"); }},
      {"emptied", [](const std::filesystem::path& store) { testing::WriteBytes(store, ""); }},
      {"replaced by a folder",
       [](const std::filesystem::path& store) {
         std::filesystem::remove(store);
         std::filesystem::create_directory(store);
       }},
      {"grown past the limit",
       [](const std::filesystem::path& store) {
         std::filesystem::resize_file(store, std::uintmax_t{300} << 20);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreFolder folder;
    folder.Write(plan);
    FakeDialogs dialogs;
    MainWindow window(folder.Book(), dialogs);
    ShowWithAnUnsavedTick(window);
    if (::testing::Test::HasFatalFailure()) return;
    auto* selector = window.findChild<QComboBox*>(main_controls::kTaskSelector);
    auto* list = window.findChild<QListView*>(main_controls::kChecklist);

    c.spoil(folder.StorePath());
    const std::string unusable = reinterpret_cast<const char*>(u8"配置文件暂时无法读取");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return testing::Utf8(window.LogText()).find(unusable) != std::string::npos; }));
    EXPECT_EQ(selector->currentIndex(), 1);
    EXPECT_EQ(window.Ticks(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(window.HasUnsavedTicks());
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(testing::Utf8(window.LogText()).ends_with(reinterpret_cast<const char*>(u8"保存成功")));
    EXPECT_TRUE(window.HasUnsavedTicks());

    // The sync tool's new version arrives: shown, with the tick still unsaved, and saved merged.
    std::error_code ignored;
    std::filesystem::remove_all(folder.StorePath(), ignored);
    const std::filesystem::path incoming = folder.StorePath().parent_path() / "incoming.tmp";
    testing::WriteBytes(incoming, Gbk(u8"[英语]\r\n目录=时态|从句|虚拟语气\r\n已完成=2\r\n"));
    std::filesystem::rename(incoming, folder.StorePath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Ticks() == std::vector<bool>{true, false, true}; }));
    EXPECT_TRUE(window.HasUnsavedTicks());
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(testing::Utf8(window.LogText()).ends_with(reinterpret_cast<const char*>(u8"保存成功")));
    EXPECT_EQ(testing::ReadBytes(folder.StorePath()).find(Gbk(u8"已完成=0,2")) != std::string::npos, true);
  }
}

}  // namespace
}  // namespace quorlin
