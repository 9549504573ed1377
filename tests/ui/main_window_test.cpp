/*
 * Tests the main window and its two secondary windows as built: each control's object name, class,
 * geometry and first content, the fixed window frames, the designed palettes and fonts, the
 * initial task list, the log's scrolling, Escape handling, and the modality of the update and
 * delete windows. Content flattens any control into one comparable string. The fixture-based tests
 * open the main window over a two-task store, drive it by clicking through the window, and check
 * the log and the active modal widget.
 */
#include "ui/windows/main_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "main_window_fixture.h"
#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/charts/bar_chart.h"
#include "ui/control_names.h"
#include "ui/texts/messages.h"
#include "ui/windows/delete_task_window.h"
#include "ui/windows/update_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;
using testing::Utf8;

template <typename T = QWidget>
T* Control(const QWidget& window, const QString& name) {
  // Searches all descendants by object name; a name that is not found gives nullptr.
  return window.findChild<T*>(name);
}

// What a control shows, as one comparable text.
QString Content(QWidget* control) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    // A combo box reads as its items joined by | plus the current index, so a lone placeholder
    // shows as -请选择- @0.
    return items.join('|') + QStringLiteral(" @%1").arg(combo->currentIndex());
  }
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<QPushButton*>(control)) return button->text();
  if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
  if (auto* text = qobject_cast<QPlainTextEdit*>(control)) return text->toPlainText();
  if (auto* bar = qobject_cast<QProgressBar*>(control)) return QString::number(bar->value());
  if (auto* chart = qobject_cast<BarChart*>(control)) return chart->ValueText();
  if (auto* list = qobject_cast<QListView*>(control))
    return QStringLiteral("%1 rows").arg(list->model()->rowCount());
  // Any other widget falls back to its filter property, which is how the plain QWidget named
  // 通用对话框1 reports *.txt; a widget without that property yields an empty string.
  return control->property("filter").toString();
}

// One expected control: the window it sits in, its object name, its class name as the meta-object
// reports it, its geometry relative to its parent, and its initial content as Content renders it.
struct ControlRow {
  const char* window;
  const char* name;
  const char* kind;
  QRect geometry;
  QString content;
};

TEST(MainWindowTest, EveryControlHasItsIdentifierGeometryAndInitialContent) {
  StoreFolder folder;
  FakeDialogs dialogs;
  MainWindow main(folder.Book(), dialogs);
  DeleteTaskWindow remove(folder.Book(), dialogs);
  UpdateWindow update;
  // Windows are looked up with at(), so a row naming an unknown window throws instead of passing
  // silently.
  const std::map<std::string, QWidget*> windows{{"main", &main}, {"delete", &remove}, {"update", &update}};

  const std::vector<ControlRow> rows{
      {"main", "组合框1", "QComboBox", {16, 16, 120, 20}, "-请选择- @0"},
      {"main", "进度条1", "QProgressBar", {152, 16, 416, 24}, "0"},
      {"main", "标签1", "QLabel", {576, 12, 56, 32}, "0%"},
      {"main", "超级列表框1", "quorlin::LessonListView", {16, 48, 560, 352}, "0 rows"},
      {"main", "通用对话框1", "QWidget", {608, 64, 24, 24}, "*.txt"},
      {"main", "柱状图控件1", "quorlin::BarChart", {656, 48, 176, 216}, "0.00"},
      {"main", "按钮4", "QPushButton", {603, 281, 80, 32}, "检测更新"},
      {"main", "按钮_导入任务", "QPushButton", {699, 280, 80, 32}, "导入任务"},
      {"main", "按钮3", "QPushButton", {792, 280, 80, 32}, "删除任务"},
      {"main", "编辑框_日志", "quorlin::LogPanel", {592, 321, 304, 119}, "日志："},
      {"main", "编辑框1", "QLineEdit", {16, 416, 424, 32}, "写代码是热爱 写到世界充满爱"},
      {"main", "按钮5", "QPushButton", {467, 416, 104, 32}, "保存并更新"},
      {"delete", "组合框1", "QComboBox", {32, 40, 152, 20}, "-请选择要删除的任务- @0"},
      {"delete", "按钮1", "QPushButton", {208, 40, 64, 24}, "确定"},
      {"update",
       "标签1",
       "QLabel",
       {8, 0, 368, 40},
       "写了一天了，不想写在线验证\\升级版本功能了，留个地址自己看吧"},
      {"update", "编辑框1", "QPlainTextEdit", {8, 46, 360, 42}, UpdateWindow::LinkText()},
      {"update", "标签3", "QLabel", {48, 128, 288, 44}, "写代码是热爱，写到世界充满爱"},
  };
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(std::string(row.window) + " " + row.name);
    QWidget* control = Control(*windows.at(row.window), QString::fromUtf8(row.name));
    // ASSERT leaves the whole test at the first missing control, since the checks after it need a
    // widget.
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->metaObject()->className(), row.kind);
    EXPECT_EQ(control->geometry(), row.geometry);
    EXPECT_EQ(Content(control), row.content);
  }
}

TEST(MainWindowTest, WindowsAreFixedWithCloseAndMinimizeButNoMaximizeAndNoDefaultButton) {
  StoreFolder folder;
  FakeDialogs dialogs;
  MainWindow main(folder.Book(), dialogs);
  DeleteTaskWindow remove(folder.Book(), dialogs);
  UpdateWindow update;
  struct Row {
    QWidget* window;
    QString title;
    QSize client;
  };
  // Each client size is expected as both the minimum and the maximum, which is what keeps the
  // window from being resized.
  for (const Row& row : {Row{&main, "@TovrinKelmora V2.0 【Varnost】", {897, 450}},
                         Row{&remove, "删除任务", {304, 118}}, Row{&update, "软件更新", {379, 180}}}) {
    SCOPED_TRACE(row.title.toStdString());
    EXPECT_EQ(row.window->windowTitle(), row.title);
    EXPECT_EQ(row.window->minimumSize(), row.client);
    EXPECT_EQ(row.window->maximumSize(), row.client);
    const Qt::WindowFlags flags = row.window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowStaysOnTopHint);
    // Every push button in the window, however deeply nested, is checked, and none may be a
    // default or auto-default button.
    for (QPushButton* button : row.window->findChildren<QPushButton*>()) {
      EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->objectName().toStdString();
    }
  }
}

TEST(MainWindowTest, ControlsKeepTheirDesignedSettings) {
  StoreFolder folder;
  FakeDialogs dialogs;
  MainWindow main(folder.Book(), dialogs);
  UpdateWindow update;

  auto* selector = Control<QComboBox>(main, main_controls::kTaskSelector);
  EXPECT_FALSE(selector->isEditable());
  EXPECT_EQ(selector->palette().color(QPalette::ButtonText), QColor(Qt::black));
  EXPECT_EQ(selector->palette().color(QPalette::Button), QColor(Qt::white));

  // The bar runs from 0 to 100, the same scale as the whole-number percentage the handlers set.
  auto* bar = Control<QProgressBar>(main, main_controls::kProgressBar);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 100);

  auto* label = Control<QLabel>(main, main_controls::kPercentLabel);
  EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);

  auto* list = Control<QListView>(main, main_controls::kChecklist);
  EXPECT_EQ(list->viewMode(), QListView::ListMode);
  EXPECT_EQ(list->flow(), QListView::TopToBottom);
  EXPECT_TRUE(list->isWrapping());
  EXPECT_TRUE(list->uniformItemSizes());
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  // The checklist starts no editor on its own, although its items are editable.
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(Qt::white));

  auto* chart = Control<BarChart>(main, main_controls::kChart);
  EXPECT_EQ(chart->config().title, "总进度柱状图");
  EXPECT_EQ(chart->config().category, "总进度");
  EXPECT_EQ(chart->config().seriesColour, QColor(0, 255, 0));
  EXPECT_EQ(chart->config().axisMaximum, 100);
  EXPECT_EQ(chart->config().axisSteps, 10);
  EXPECT_EQ(chart->config().tipTemplate, "${v}");

  // The log and the motto share green text on a black background.
  for (const QString& name : {main_controls::kLog, main_controls::kMotto}) {
    SCOPED_TRACE(name.toStdString());
    QWidget* box = Control(main, name);
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::black));
  }
  auto* log = Control<QPlainTextEdit>(main, main_controls::kLog);
  EXPECT_TRUE(log->isReadOnly());
  // The log may scroll vertically but never horizontally; long lines wrap at the widget's width
  // instead.
  EXPECT_NE(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(log->lineWrapMode(), QPlainTextEdit::WidgetWidth);

  auto* motto = Control<QLineEdit>(main, main_controls::kMotto);
  EXPECT_TRUE(motto->isReadOnly());
  // Only the horizontal bits are compared, so any vertical alignment the line edit adds does not
  // matter.
  EXPECT_EQ(motto->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(motto->font().pixelSize(), 12);
  EXPECT_EQ(motto->font().weight(), QFont::Normal);
  // A screen reader reads the motto, but Tab passes it by; the selector's list has a name of its own.
  EXPECT_FALSE(motto->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(Control<QComboBox>(main, main_controls::kTaskSelector)->view()->accessibleName(),
            QStringLiteral("任务列表"));

  auto* link = Control<QPlainTextEdit>(update, update_controls::kLink);
  EXPECT_TRUE(link->isReadOnly());
  EXPECT_EQ(link->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(link->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(link->textInteractionFlags() & Qt::TextSelectableByMouse);
  // The link box holds exactly two lines; the second must be a fixed label followed by exactly
  // four lowercase letters or digits.
  const QStringList lines = link->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("https://"));
  EXPECT_TRUE(QRegularExpression("^密码:[0-9a-z]{4}$").match(lines[1]).hasMatch()) << lines[1].toStdString();

  // The update window's motto is bold red 16-pixel text, centred both ways.
  auto* redMotto = Control<QLabel>(update, update_controls::kMotto);
  EXPECT_EQ(redMotto->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_TRUE(redMotto->font().bold());
  EXPECT_EQ(redMotto->font().pixelSize(), 16);
  EXPECT_EQ(redMotto->alignment(), Qt::AlignCenter);
}

TEST(MainWindowTest, TheSelectorListsThePlaceholderThenTheStoredTasksInFileOrder) {
  // A name whose bytes do not survive a trip through UTF-16 must still come back exactly.
  const Text odd = "\x81\x7F" + Gbk(u8"课");
  struct Row {
    const char* name;
    std::optional<Text> store;
    std::vector<Text> items;
    QString chart;
  };
  // With no store file or an empty one only the placeholder is listed; with three sections the
  // names follow in file order, the odd-byte name included.
  const std::vector<Row> rows{
      {"no store", std::nullopt, {Text(texts::kTaskPlaceholder)}, "0.00"},
      {"store without sections", Text(), {Text(texts::kTaskPlaceholder)}, "0.00"},
      {"three tasks",
       Gbk(u8"[英语]\r\n目录=a|b|c\r\n已完成=0,1\r\n[数学]\r\n目录=x\r\n已完成=\r\n[") + odd + "]\r\n",
       {Text(texts::kTaskPlaceholder), Gbk(u8"英语"), Gbk(u8"数学"), odd},
       "50.00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StoreFolder folder;
    if (row.store) folder.Write(*row.store);
    FakeDialogs dialogs;
    MainWindow window(folder.Book(), dialogs);
    EXPECT_EQ(window.TaskItems(), row.items);
    // Nothing is selected at start, so the checklist has no rows and the log holds only its
    // opening text.
    EXPECT_EQ(window.SelectedTaskText(), Text(texts::kTaskPlaceholder));
    // The chart shows total progress before any choice: in the three-task store 2 of all 4 lessons
    // are done, which matches 50.00, and with no lessons it shows 0.00.
    EXPECT_EQ(Control<BarChart>(window, main_controls::kChart)->ValueText(), row.chart);
    EXPECT_EQ(window.LogText(), Text(texts::kLogStart));
    EXPECT_EQ(window.RowCount(), 0);
  }
}

TEST(MainWindowTest, AppendLogKeepsTheExactTextAndShowsTheLastLineAfterTheUserScrolledUp) {
  StoreFolder folder;
  FakeDialogs dialogs;
  MainWindow window(folder.Book(), dialogs);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* log = Control<QPlainTextEdit>(window, main_controls::kLog);

  Text expected = Text(texts::kLogStart);
  // Forty long lines that wrap make the log taller than its panel, so the scroll bar has room to
  // be moved to the top.
  for (int line = 0; line < 40; ++line) {
    const Text message =
        Gbk(u8"\r\n第") + std::to_string(line) + Gbk(u8"行，一条足够长而会在面板里折行的日志消息");
    window.AppendLog(message);
    expected += message;
  }
  QScrollBar* scroll = log->verticalScrollBar();
  ASSERT_GT(scroll->maximum(), 0);
  // Scrolls to the top as a user would, so the next append has to bring the end back into view by
  // itself.
  scroll->setValue(0);

  const Text last = Gbk(u8"\r\n正在读取：《英语》 共:3 已完成2\r\n");
  window.AppendLog(last);
  expected += last;

  // Compared first as UTF-8 for a readable failure, then byte for byte, since the log must keep
  // the exact bytes that were appended.
  EXPECT_EQ(Utf8(window.LogText()), Utf8(expected));
  EXPECT_EQ(window.LogText(), expected);
  EXPECT_EQ(scroll->value(), scroll->maximum());
  // The message's own final CR LF opens an empty last line; the line before it must be in view too.
  QTextCursor end(log->document());
  end.movePosition(QTextCursor::End);
  EXPECT_TRUE(log->viewport()->rect().contains(log->cursorRect(end)));
  end.movePosition(QTextCursor::PreviousBlock);
  EXPECT_EQ(end.block().text(), QStringLiteral("正在读取：《英语》 共:3 已完成2"));
  EXPECT_TRUE(log->viewport()->rect().contains(log->cursorRect(end)));
  // Each CR LF pair opens one block: the start text is one block, each of the 40 lines adds one,
  // and the last message adds two, 43 in all.
  EXPECT_EQ(log->document()->blockCount(), 1 + 40 + 2);
}

TEST(MainWindowTest, EscapeClosesTheMainWindowWhereverTheFocusIs) {
  // A fresh window is built for each focused control, so closing one window cannot affect the next
  // case.
  for (const QString& focus : {main_controls::kChecklist, main_controls::kLog, main_controls::kTaskSelector,
                               main_controls::kSaveButton, main_controls::kMotto}) {
    SCOPED_TRACE(focus.toStdString());
    StoreFolder folder;
    FakeDialogs dialogs;
    MainWindow window(folder.Book(), dialogs);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* control = Control(window, focus);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
  }
}

// Opens the main window over a two-task store before each test, so the delete window has tasks to
// list.
class SecondaryWindowTest : public testing::MainWindowFixture {
 protected:
  void SetUp() override { Open(Gbk(u8"[英语]\r\n目录=a|b\r\n已完成=0\r\n[数学]\r\n目录=x\r\n已完成=\r\n")); }

  int Count(const Text& line) const {
    int count = 0;
    // Searching again from one past each match counts every occurrence, overlapping ones included.
    for (size_t at = window_->LogText().find(line); at != Text::npos;
         at = window_->LogText().find(line, at + 1)) {
      ++count;
    }
    return count;
  }
};

TEST_F(SecondaryWindowTest, UpdateWindowIsModalAndEveryOpeningIsLogged) {
  const Text logLine{texts::kOpeningUpdate};
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    // WhileModal runs the first action and hands the open modal window to the second, whose checks
    // run while it is still shown.
    testing::WhileModal(
        [&] { testing::ClickThroughWindow(*Control(*window_, main_controls::kUpdateButton)); },
        [&](QWidget* modal) {
          ASSERT_NE(qobject_cast<UpdateWindow*>(modal), nullptr);
          EXPECT_TRUE(modal->isVisible());
          // The line is logged before the window opens.
          EXPECT_EQ(Count(logLine), opening);
          const Text before = window_->LogText();
          // Clicks on the main window's buttons while the modal is open must log nothing and leave
          // it the active modal widget.
          testing::ClickThroughWindow(*Control(*window_, main_controls::kDeleteButton));
          testing::ClickThroughWindow(*Control(*window_, main_controls::kUpdateButton));
          EXPECT_EQ(window_->LogText(), before);
          EXPECT_EQ(QApplication::activeModalWidget(), modal);
        });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // After the window closes, no modal remains and the count stays at one logged line per
    // opening.
    EXPECT_EQ(Count(logLine), opening);
  }
}

TEST_F(SecondaryWindowTest, DeleteWindowIsModalAndListsTheTasksAnewAtEveryOpening) {
  const Text logLine{texts::kDeleteAdvice};
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    testing::WhileModal(
        [&] { testing::ClickThroughWindow(*Control(*window_, main_controls::kDeleteButton)); },
        [&](QWidget* modal) {
          ASSERT_NE(qobject_cast<DeleteTaskWindow*>(modal), nullptr);
          EXPECT_EQ(Count(logLine), opening);
          // The selector is refilled from the store at each opening, placeholder first and then
          // the tasks in file order.
          EXPECT_EQ(Content(Control(*modal, delete_controls::kTaskSelector)),
                    "-请选择要删除的任务-|英语|数学 @0");
          const Text before = window_->LogText();
          testing::ClickThroughWindow(*Control(*window_, main_controls::kUpdateButton));
          testing::ClickThroughWindow(*Control(*window_, main_controls::kSaveButton));
          EXPECT_EQ(window_->LogText(), before);
          EXPECT_EQ(QApplication::activeModalWidget(), modal);
        });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  // Opening and closing the delete window neither sets an exit code nor shows any message through
  // the fake dialogs.
  EXPECT_FALSE(dialogs_.exitCode.has_value());
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(SecondaryWindowTest, EscapeClosesEachSecondaryWindow) {
  for (const QString& button : {main_controls::kDeleteButton, main_controls::kUpdateButton}) {
    SCOPED_TRACE(button.toStdString());
    bool closed = false;
    testing::WhileModal([&] { Control<QPushButton>(*window_, button)->click(); },
                        [&](QWidget* modal) {
                          ASSERT_NE(modal, nullptr);
                          // Escape goes to the modal's focus widget when it has one, or else to
                          // the modal itself.
                          QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal,
                                          Qt::Key_Escape);
                          closed = !modal->isVisible();
                        });
    EXPECT_TRUE(closed);
    // Only the secondary window closes; the main window stays open.
    EXPECT_TRUE(window_->isVisible());
  }
}

}  // namespace
}  // namespace quorlin
