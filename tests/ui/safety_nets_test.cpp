// What keeps a person's progress when they switch, close, import or delete with ticks not yet saved, and
// when two running copies share one store.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/control_names.h"
#include "ui/texts/messages.h"
#include "ui/windows/main_window.h"
#include "ui/windows/plan_update_window.h"
#include "ui/windows/qt_dialogs.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;

// The starting store for most tests: two task sections, the first with three lessons and nothing
// done, the second with two lessons and index 1 done. Every test passes it through Gbk before
// writing it or comparing the file with it.
constexpr char8_t kStore[] =
    u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=\r\n[数学]\r\n目录=极限|导数\r\n已完成=1\r\n";

// A main window over a store of two tasks, driven as a person would.
class Window {
 public:
  // The window is shown before its controls are looked up, so clicks land on a shown widget and
  // SignShown's isVisible check can be true at all. Controls are found by object name, so a
  // renamed control gives a null pointer here.
  Window(const StoreFolder& folder, Dialogs& dialogs) : window_(folder.Book(), dialogs) {
    window_.show();
    selector_ = window_.findChild<QComboBox*>(main_controls::kTaskSelector);
    list_ = window_.findChild<QListView*>(main_controls::kChecklist);
  }

  // Index 0 of the selector is the placeholder, so 1 is the first task and 2 the second.
  void Choose(int index) { testing::ChooseItem(*selector_, index); }
  void Tick(int row) { testing::ClickCheckBox(*list_, row); }
  void Save() {
    QTest::mouseClick(window_.findChild<QPushButton*>(main_controls::kSaveButton), Qt::LeftButton);
  }
  // isVisible is false for every child while its window is hidden; only meaningful because the
  // constructor shows the window.
  bool SignShown() const { return window_.findChild<QLabel*>(main_controls::kUnsavedSign)->isVisible(); }
  int Selected() const { return selector_->currentIndex(); }

  // Public, so tests can call the window's own queries such as IsTicked, HasUnsavedTicks, RowCount
  // and close.
  MainWindow window_;
  QComboBox* selector_ = nullptr;
  QListView* list_ = nullptr;
};

// Each case ticks the first lesson of task 1 and then picks task 2; exactly one question must
// come, and the answer alone decides where the selector ends up and what the file holds.
TEST(UnsavedTicksTest, SwitchingTheTaskAsksFirst) {
  const struct {
    const char* name;
    SaveAnswer answer;
    int selectedAfter;
    const char8_t* storeAfter;
  } cases[] = {
      {"cancel keeps the task and its ticks", SaveAnswer::Cancel, 1, kStore},
      {"discard switches without saving", SaveAnswer::Discard, 2, kStore},
      {"save stores the ticks, then switches", SaveAnswer::Save, 2,
       u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=0\r\n完成日期=2026-03-02\r\n[数学]\r\n目录=极限|"
       u8"导数\r\n已完成=1\r\n"},
  };
  // A fresh folder, fake dialogs and window per case, so no tick, answer or question carries over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreFolder folder;
    folder.Write(Gbk(kStore));
    FakeDialogs dialogs;
    // Loaded with the one answer this case expects to be asked for.
    dialogs.saveAnswers = {c.answer};
    Window ui(folder, dialogs);
    ui.Choose(1);
    ui.Tick(0);
    ui.Choose(2);
    // Asked exactly once, whatever the answer.
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{Text(texts::kUnsavedQuestion)});
    EXPECT_EQ(ui.Selected(), c.selectedAfter);
    // Only Save changes the file: besides the done index and the done-date line, the expected
    // store gets the line testing::TickTimesLine builds for "0:+0", inserted just before the
    // second section so it ends the first task's section.
    Text storeAfter = Gbk(c.storeAfter);
    if (c.answer == SaveAnswer::Save)
      storeAfter.insert(storeAfter.find(Gbk(u8"[数学]")), testing::TickTimesLine("0:+0"));
    EXPECT_EQ(folder.Read(), storeAfter);
    // Cancel leaves task 1 selected with its tick still held and the sign still up; Discard and
    // Save both leave task 2's two lessons shown with nothing unsaved, since one dropped the tick
    // and the other wrote it.
    if (c.answer == SaveAnswer::Cancel) {
      EXPECT_TRUE(ui.window_.IsTicked(0));
      EXPECT_TRUE(ui.SignShown());
    } else {
      EXPECT_EQ(ui.window_.RowCount(), 2);
      EXPECT_FALSE(ui.SignShown());
    }
  }
}

// Ticking and unticking the same row brings the list back to what the store holds, so nothing
// counts as unsaved: no sign, the switch and the close both go through (close returns true), and
// no question is recorded even though no answers were loaded.
TEST(UnsavedTicksTest, WithoutUnsavedTicksNothingIsAsked) {
  StoreFolder folder;
  folder.Write(Gbk(kStore));
  FakeDialogs dialogs;
  Window ui(folder, dialogs);
  ui.Choose(1);
  ui.Tick(0);
  ui.Tick(0);  // ticked and unticked again: nothing to save
  EXPECT_FALSE(ui.SignShown());
  ui.Choose(2);
  EXPECT_EQ(ui.Selected(), 2);
  EXPECT_TRUE(ui.window_.close());
  EXPECT_TRUE(dialogs.questions.empty());
}

// The sign is hidden before any task is chosen, shows after one tick, and hides again once Save
// writes it, together with HasUnsavedTicks.
TEST(UnsavedTicksTest, TheSignShowsWhileTicksAreUnsaved) {
  StoreFolder folder;
  folder.Write(Gbk(kStore));
  FakeDialogs dialogs;
  Window ui(folder, dialogs);
  EXPECT_FALSE(ui.SignShown());
  ui.Choose(1);
  ui.Tick(2);
  EXPECT_TRUE(ui.SignShown());
  ui.Save();
  EXPECT_FALSE(ui.SignShown());
  EXPECT_FALSE(ui.window_.HasUnsavedTicks());
}

// One held tick, then three guarded actions each refused with Cancel, and finally a close answered
// with Save.
TEST(UnsavedTicksTest, ClosingImportingAndDeletingAskFirst) {
  StoreFolder folder;
  folder.Write(Gbk(kStore));
  FakeDialogs dialogs;
  Window ui(folder, dialogs);
  ui.Choose(1);
  ui.Tick(0);

  // Answers are reloaded before each action, as each of the three asks once.
  dialogs.saveAnswers = {SaveAnswer::Cancel};
  EXPECT_FALSE(ui.window_.close());
  EXPECT_TRUE(ui.window_.isVisible());

  dialogs.saveAnswers = {SaveAnswer::Cancel};
  QTest::mouseClick(ui.window_.findChild<QPushButton*>(main_controls::kImportButton), Qt::LeftButton);
  EXPECT_TRUE(dialogs.messages.empty());  // the import's own note never came

  dialogs.saveAnswers = {SaveAnswer::Cancel};
  // The log's length is what this test reads of the delete window; it is taken before the click
  // and compared after.
  const size_t logBefore = ui.window_.LogText().size();
  QTest::mouseClick(ui.window_.findChild<QPushButton*>(main_controls::kDeleteButton), Qt::LeftButton);
  EXPECT_EQ(ui.window_.LogText().size(), logBefore);  // the delete window never opened

  // Three refusals, three questions; the file is byte for byte the starting store and the tick is
  // still held in the window.
  EXPECT_EQ(dialogs.questions.size(), 3u);
  EXPECT_EQ(folder.Read(), Gbk(kStore));
  EXPECT_TRUE(ui.window_.IsTicked(0));

  // Save on close writes the tick before the window goes, in the same shape as the Save case of
  // the switching test.
  dialogs.saveAnswers = {SaveAnswer::Save};
  EXPECT_TRUE(ui.window_.close());
  EXPECT_EQ(folder.Read(), Gbk(u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=0\r\n完成日期=2026-03-02\r\n") +
                               testing::TickTimesLine("0:+0") +
                               Gbk(u8"[数学]\r\n目录=极限|导数\r\n已完成=1\r\n"));
}

// The question as a person meets it: Enter saves, Escape goes back to the window.
TEST(UnsavedTicksTest, EnterSavesAndEscapeCancelsInTheQuestion) {
  StoreFolder folder;
  folder.Write(Gbk(kStore));
  // Real QtDialogs here, so an actual message box appears and keys must reach it as a person's
  // would; the window has to be active for the key on the list to count.
  QtDialogs dialogs;
  Window ui(folder, dialogs);
  ui.window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.window_));
  ui.Choose(1);
  ui.Tick(1);

  // Escape on the list starts closing the window, which brings up the question; Escape in the box
  // then cancels, so the window stays visible and the file stays as it was.
  testing::WhileModal([&] { QTest::keyClick(ui.list_, Qt::Key_Escape); },
                      [](QWidget* modal) {
                        auto* box = qobject_cast<QMessageBox*>(modal);
                        ASSERT_NE(box, nullptr);
                        EXPECT_EQ(box->windowTitle(), QStringLiteral("信息："));
                        EXPECT_EQ(box->text(), QStringLiteral("当前任务有未保存的勾选，是否保存？"));
                        // Keys go to the box's focused widget when it has one, falling back to the
                        // box itself.
                        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
                      });
  EXPECT_TRUE(ui.window_.isVisible());
  EXPECT_EQ(folder.Read(), Gbk(kStore));

  // Activation is awaited again before the second Escape so the key reaches the list after the
  // first box has gone.
  ui.window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.window_));
  // This time Return answers the question, so the window closes after saving the tick on lesson 1,
  // and the file gets done index 1 and the "1:+0" tick-times line.
  testing::WhileModal([&] { QTest::keyClick(ui.list_, Qt::Key_Escape); },
                      [](QWidget* modal) {
                        ASSERT_NE(modal, nullptr);
                        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
                      });
  EXPECT_FALSE(ui.window_.isVisible());
  EXPECT_EQ(folder.Read(), Gbk(u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=1\r\n完成日期=2026-03-02\r\n") +
                               testing::TickTimesLine("1:+0") +
                               Gbk(u8"[数学]\r\n目录=极限|导数\r\n已完成=1\r\n"));
}

// Two windows over one folder share the fake dialogs; B saves lesson 1 first, then A, holding only
// lesson 0, saves. The file ends with both lessons done, so A's save joins what is on disk instead
// of writing its own older view over it.
TEST(TwoWindowsTest, NeverUndoEachOthersTicks) {
  StoreFolder folder;
  folder.Write(Gbk(kStore));
  FakeDialogs dialogs;
  Window a(folder, dialogs);
  Window b(folder, dialogs);
  a.Choose(1);
  b.Choose(1);
  b.Tick(1);
  b.Save();
  a.Tick(0);
  a.Save();
  // Both indices appear in order, "0,1", with one done date each and a single "0-1:+0" tick-times
  // line.
  EXPECT_EQ(folder.Read(), Gbk(u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=0,1\r\n完成日期=2026-03-02,2026-"
                               u8"03-02\r\n") +
                               testing::TickTimesLine("0-1:+0") +
                               Gbk(u8"[数学]\r\n目录=极限|导数\r\n已完成=1\r\n"));
  // A now shows what the store holds, B's tick included, and has nothing left unsaved.
  EXPECT_TRUE(a.window_.IsTicked(1));
  EXPECT_FALSE(a.window_.HasUnsavedTicks());
}

// Another writer drops a lesson from task 1 while A holds a tick.
TEST(TwoWindowsTest, ASaveOverLessonsChangedElsewhereSaysSoAndReloads) {
  StoreFolder folder;
  folder.Write(Gbk(kStore));
  FakeDialogs dialogs;
  Window a(folder, dialogs);
  a.Choose(1);
  a.Tick(0);
  const Text changed =
      Gbk(u8"[英语]\r\n目录=第1课|第3课\r\n已完成=\r\n[数学]\r\n目录=极限|导数\r\n已完成=1\r\n");
  // Written after A loaded, so A's lessons no longer match the file.
  folder.Write(changed);
  // The save writes nothing over the changed file, gives exactly one kPlanChanged message, reloads
  // the two lessons now on disk and drops the held tick.
  a.Save();
  EXPECT_EQ(folder.Read(), changed);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], Text(texts::kPlanChanged));
  EXPECT_EQ(a.window_.RowCount(), 2);
  EXPECT_FALSE(a.window_.HasUnsavedTicks());
}

// The preview keeps lesson one, deletes the ticked lesson two and adds lesson three, so the list
// has three rows and the third is the deleted lesson marked done.
TEST(PlanUpdateWindowTest, ShowsTheChangesEnterUpdatesEscapeCancels) {
  PlanUpdatePreview preview;
  preview.oldLessons = {Gbk(u8"第1课"), Gbk(u8"第2课")};
  preview.oldTicked = {false, true};
  preview.newLessons = {Gbk(u8"第1课"), Gbk(u8"第3课")};
  preview.match = MatchLessons(preview.oldLessons, preview.newLessons);
  QtDialogs dialogs;
  // The same preview is confirmed once per key: Return must return true, Escape false.
  for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
    bool updated = false;
    testing::WhileModal(
        [&] { updated = dialogs.ConfirmPlanUpdate(Gbk(u8"英语"), preview); },
        [&](QWidget* modal) {
          auto* window = qobject_cast<PlanUpdateWindow*>(modal);
          ASSERT_NE(window, nullptr);
          EXPECT_EQ(window->windowTitle(), QStringLiteral("更新任务"));
          const QString summary = window->findChild<QLabel*>(plan_update_controls::kSummary)->text();
          EXPECT_TRUE(summary.contains(QStringLiteral("保留 1 节，新增 1 节，删除 1 节")));
          EXPECT_TRUE(summary.contains(QStringLiteral("1 节已完成")));
          auto* list = window->findChild<QListView*>(plan_update_controls::kLessons);
          ASSERT_EQ(list->model()->rowCount(), 3);
          EXPECT_EQ(list->model()->index(2, 0).data().toString(), QStringLiteral("删除  第2课（已完成）"));
          // The key goes to the update window itself, not to a child.
          QTest::keyClick(window, key);
        });
    EXPECT_EQ(updated, key == Qt::Key_Return);
  }
}

// With ticks from the plan's file, the preview shows the lessons as the file ticks them and says that
// the file's ticks win; Enter applies them.
TEST(PlanUpdateWindowTest, ShowsThatTheFilesTicksWin) {
  // Same lessons in store and file, but with their ticks swapped: the rows show the file's ticks,
  // so only the second is marked done.
  PlanUpdatePreview preview;
  preview.oldLessons = {Gbk(u8"第1课"), Gbk(u8"第2课")};
  preview.oldTicked = {true, false};
  preview.newLessons = {Gbk(u8"第1课"), Gbk(u8"第2课")};
  preview.newTicked = {false, true};
  preview.match = MatchLessons(preview.oldLessons, preview.newLessons);
  QtDialogs dialogs;
  bool updated = false;
  testing::WhileModal(
      [&] { updated = dialogs.ConfirmPlanUpdate(Gbk(u8"英语"), preview); },
      [&](QWidget* modal) {
        ASSERT_NE(modal, nullptr);
        const QString summary = modal->findChild<QLabel*>(plan_update_controls::kSummary)->text();
        EXPECT_TRUE(summary.contains(QStringLiteral("勾选以文件为准")));
        auto* list = modal->findChild<QListView*>(plan_update_controls::kLessons);
        EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("保留  第1课"));
        EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("保留  第2课（已完成）"));
        QTest::keyClick(modal, Qt::Key_Return);
      });
  EXPECT_TRUE(updated);
}

// The preview says how many chapters and links change, under the lessons' summary, and says nothing of
// them when they stay as they are.
TEST(PlanUpdateWindowTest, SaysWhatChangesOfTheChaptersAndLinks) {
  // The lessons stay the same and only the outline changes; the outline label must carry each
  // case's text, be hidden when that text is empty, and leave the lessons' summary as it was.
  PlanUpdatePreview preview;
  preview.oldLessons = {Gbk(u8"第1课"), Gbk(u8"第2课")};
  preview.oldTicked = {false, false};
  preview.newLessons = preview.oldLessons;
  preview.match = MatchLessons(preview.oldLessons, preview.newLessons);
  // The old outline holds one chapter and one link, both at index 0.
  preview.oldOutline = {{{0, Gbk(u8"第一章")}}, {{0, "https://e.com/1"}}};
  // Renaming chapter 0 and adding chapter 1 counts one added and one renamed; changing link 0 and
  // adding link 1 counts one added and one changed; an empty outline counts the one chapter and
  // the one link as deleted, one line each.
  const struct {
    const char* name;
    PlanOutline after;
    QString shown;
  } cases[] = {
      {"unchanged", preview.oldOutline, QString()},
      {"a chapter renamed and one added",
       {{{0, Gbk(u8"第一章 绪论")}, {1, Gbk(u8"第二章")}}, preview.oldOutline.links},
       QStringLiteral("章节：新增 1 章，删除 0 章，改名 1 章。")},
      {"links changed and added",
       {preview.oldOutline.chapters, {{0, "https://e.com/one"}, {1, "https://e.com/2"}}},
       QStringLiteral("链接：新增 1 个，更改 1 个，删除 0 个。")},
      {"both gone",
       {},
       QStringLiteral("章节：新增 0 章，删除 1 章，改名 0 章。\n链接：新增 0 个，更改 0 个，删除 1 个。")},
  };
  // One QtDialogs serves all cases; each case's preview is built fresh from the shared lessons.
  QtDialogs dialogs;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    preview.newOutline = c.after;
    testing::WhileModal(
        [&] { dialogs.ConfirmPlanUpdate(Gbk(u8"英语"), preview); },
        [&](QWidget* modal) {
          ASSERT_NE(modal, nullptr);
          const auto* label = modal->findChild<QLabel*>(plan_update_controls::kOutlineChanges);
          ASSERT_NE(label, nullptr);
          EXPECT_EQ(label->text(), c.shown);
          // Checked while the update window is shown, so isVisible reflects the label's own state.
          EXPECT_EQ(label->isVisible(), !c.shown.isEmpty());
          // The lessons' summary stays as it is.
          EXPECT_EQ(
              modal->findChild<QLabel*>(plan_update_controls::kSummary)->text(),
              QStringLiteral(
                  "任务《英语》已存在。导入后：保留 2 节，新增 0 节，删除 0 节。\n保留的课程保留勾选。"));
          // Escape closes the preview; the result is not needed here.
          QTest::keyClick(modal, Qt::Key_Escape);
        });
  }
}

// A store the app must not touch: the window opens with the placeholder alone, says why, and the file
// stays as it is whatever the person does.
TEST(UnusableStoreTest, TheWindowSaysWhyAndLeavesTheStoreAlone) {
  // Two stores that cannot be used: a file too large, and a folder at the store's path. Each time,
  // the selector holds only the placeholder, one message starts with the case's text, the log ends
  // with the case's line, and a Save click leaves the path as it was.
  const struct {
    const char* name;
    bool folderInItsPlace;
    const char8_t* message;
    const char8_t* log;
  } cases[] = {
      {"larger than any store", false,
       u8"配置文件过大（超过256MB），未读取。\r\n为保护其中的数据，本软件不会改写它。\r\n",
       u8"\r\n配置文件过大，未读取"},
      {"a folder in its place", true, u8"无法读取配置文件。\r\n为保护其中的数据，本软件不会改写它。\r\n",
       u8"\r\n无法读取配置文件"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreFolder folder;
    if (c.folderInItsPlace) {
      std::filesystem::create_directory(folder.StorePath());
    } else {
      folder.Write(Gbk(kStore));
      // 300 << 20 is 314,572,800 bytes, over the 256MB limit the message names.
      std::filesystem::resize_file(folder.StorePath(), std::uintmax_t{300} << 20);  // sparse: no room taken
    }
    FakeDialogs dialogs;
    Window ui(folder, dialogs);
    EXPECT_EQ(ui.selector_->count(), 1);
    // The message may come only once the event loop runs, so its count is polled rather than read
    // at once.
    QTRY_COMPARE(dialogs.messages.size(), size_t{1});
    EXPECT_TRUE(dialogs.messages[0].starts_with(Gbk(c.message)));
    EXPECT_TRUE(ui.window_.LogText().ends_with(Gbk(c.log)));
    // Save is clicked anyway, to show it does not rewrite the store.
    QTest::mouseClick(ui.window_.findChild<QPushButton*>(main_controls::kSaveButton), Qt::LeftButton);
    if (!c.folderInItsPlace) {
      EXPECT_EQ(std::filesystem::file_size(folder.StorePath()), std::uintmax_t{300} << 20);
      // Size and the first eight bytes are compared instead of the whole file, which would mean
      // reading all 300 MiB.
      EXPECT_EQ(testing::ReadBytes(folder.StorePath()).substr(0, 8), Gbk(kStore).substr(0, 8));
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(folder.StorePath()));
    }
  }
}

}  // namespace
}  // namespace quorlin
