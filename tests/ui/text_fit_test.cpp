// Every fixed text of every window fits the rectangle it is drawn in at the application's font. Chinese
// comes from a fallback font taller than the Latin one, so a room measured by the widget's own font
// height alone can cut it off: Qt clips a text whose line does not fit its rectangle.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <cmath>
#include <optional>
#include <vector>

#include "support/fake_dialogs.h"
#include "ui/charts/bar_chart.h"
#include "ui/checklist/elided_tip_delegate.h"
#include "ui/control_names.h"
#include "ui/gbk_qt.h"
#include "ui/windows/daily_goal_button.h"
#include "ui/windows/delete_task_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/update_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::StoreFolder;

// A text as a control shows it: the room the style gives it and the room the text needs, both in the
// control's coordinates.
struct ShownText {
  QString text;
  QRect room;
  QRect needed;
};

// Where the text's glyphs land when it is laid out in `room` by `flags`: as wide as its line, as high as
// its ink. A line taller than the room is clipped to the room, which cuts nothing while the ink fits.
QRect Needed(const QWidget& widget, const QString& text, QRect room, int flags) {
  const QFontMetrics metrics = widget.fontMetrics();
  const QRect line = metrics.boundingRect(room, flags, text);
  QTextLayout layout(text, widget.font());
  layout.beginLayout();
  const QTextLine first = layout.createLine();
  layout.endLayout();
  const QRect ink = metrics.tightBoundingRect(text).translated(0, line.top() + qRound(first.ascent()));
  return QRect(line.left(), ink.top(), line.width(), ink.height());
}

ShownText Measured(const QWidget& control, const QString& text, QRect room, int flags) {
  return {text, room, Needed(control, text, room, flags)};
}

// The room each kind of control draws its text in, as the style lays it out; nothing for other controls.
std::optional<ShownText> TextOf(QWidget& control) {
  QStyle& style = *control.style();
  if (auto* button = qobject_cast<QPushButton*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return Measured(control, button->text(),
                    style.subElementRect(QStyle::SE_PushButtonContents, &option, button),
                    Qt::AlignCenter | Qt::TextShowMnemonic);
  }
  if (auto* box = qobject_cast<QCheckBox*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    return Measured(control, box->text(), style.subElementRect(QStyle::SE_CheckBoxContents, &option, box),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic);
  }
  if (auto* combo = qobject_cast<QComboBox*>(&control)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    // Drawn as CE_ComboBoxLabel draws it: in the edit field, one pixel in from either side.
    const QRect field =
        style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .adjusted(1, 0, -1, 0);
    return Measured(control, combo->currentText(), field, Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (auto* label = qobject_cast<QLabel*>(&control)) {
    const int margin = label->margin();
    const int wrap = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    return Measured(control, label->text(), label->contentsRect().adjusted(margin, margin, -margin, -margin),
                    static_cast<int>(label->alignment()) | wrap);
  }
  if (auto* line = qobject_cast<QLineEdit*>(&control)) {
    QStyleOptionFrame option;
    option.initFrom(line);
    option.lineWidth = line->hasFrame() ? style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
    // Inside the frame and the text margins, QLineEdit keeps two pixels left and right and one above and
    // below.
    const QRect room = style.subElementRect(QStyle::SE_LineEditContents, &option, line)
                           .marginsRemoved(line->textMargins())
                           .adjusted(2, 1, -2, -1);
    return Measured(control, line->text(), room, static_cast<int>(line->alignment()));
  }
  if (auto* edit = qobject_cast<QPlainTextEdit*>(&control)) {
    // The lines as the editor laid them out, wrapped to its width, from the document's top margin down.
    const QTextDocument& document = *edit->document();
    const int margin = static_cast<int>(document.documentMargin());
    qreal height = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      height += document.documentLayout()->blockBoundingRect(block).height();
    }
    const QRect room = edit->viewport()->geometry().translated(-edit->viewport()->pos());
    return ShownText{edit->toPlainText(), room,
                     QRect(margin, margin, room.width() - 2 * margin, static_cast<int>(std::ceil(height)))};
  }
  return std::nullopt;
}

// Every text-bearing control of the window whose text is not empty.
std::vector<std::pair<QString, ShownText>> TextsOf(QWidget& window) {
  std::vector<std::pair<QString, ShownText>> texts;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&window)) continue;
    if (std::optional<ShownText> shown = TextOf(*control); shown && !shown->text.isEmpty()) {
      texts.emplace_back(control->objectName(), *shown);
    }
  }
  return texts;
}

void ExpectEveryTextFits(QWidget& window, int expectedTexts) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto texts = TextsOf(window);
  EXPECT_EQ(static_cast<int>(texts.size()), expectedTexts);
  for (const auto& [control, shown] : texts) {
    SCOPED_TRACE(control.toStdString() + ": " + shown.text.toStdString());
    EXPECT_TRUE(shown.room.contains(shown.needed))
        << "needs " << shown.needed.width() << "x" << shown.needed.height() << " at " << shown.needed.x()
        << "," << shown.needed.y() << ", has " << shown.room.width() << "x" << shown.room.height() << " at "
        << shown.room.x() << "," << shown.room.y();
  }
}

// The chart's texts at values from none to the most it shows: each inside the chart, fitting its
// rectangle, and apart from the others.
void ExpectEveryChartTextFits(BarChart& chart) {
  for (double value : {0.0, 66.7, 100.0, BarChart::kMaximumValue}) {
    SCOPED_TRACE(value);
    chart.SetValue(value);
    const std::vector<BarChart::PaintedText> texts = chart.PaintedTexts();
    // The title, ten axis labels, the value and the category.
    ASSERT_EQ(texts.size(), 13u);
    for (size_t i = 0; i < texts.size(); ++i) {
      const BarChart::PaintedText& text = texts[i];
      SCOPED_TRACE(text.text.toStdString());
      EXPECT_TRUE(chart.rect().contains(text.rect));
      EXPECT_TRUE(text.rect.contains(Needed(chart, text.text, text.rect, text.flags)));
      for (size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(text.rect.intersects(texts[j].rect)) << "overlaps " << texts[j].text.toStdString();
      }
    }
  }
}

TEST(TextFitTest, EveryTextOfTheMainWindowFits) {
  StoreFolder folder;
  FakeDialogs dialogs;
  MainWindow window(folder.Book(), dialogs);
  // The selector, the label, three buttons, the log, the motto, the save button, the daily goal, the
  // overview button and the box that hides the done lessons; then the unsaved-ticks sign and the find
  // box's "无匹配" as well, once they show.
  ExpectEveryTextFits(window, 11);
  window.findChild<QLabel*>(main_controls::kUnsavedSign)->show();
  window.findChild<QLabel*>(main_controls::kNoMatch)->show();
  // The daily goal at the widest it shows.
  window.findChild<DailyGoalButton*>(main_controls::kDailyGoal)->Show(100, 99, testing::kTestDay);
  ExpectEveryTextFits(window, 13);
  // The percentage label at the widest texts it takes.
  for (const char* percent : {"100%", "66.7%", "nan%"}) {
    SCOPED_TRACE(percent);
    window.SetPercentLabel(percent);
    auto* label = window.findChild<QLabel*>(main_controls::kPercentLabel);
    const std::optional<ShownText> shown = TextOf(*label);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->room.contains(shown->needed));
  }
  auto* chart = window.findChild<BarChart*>(main_controls::kChart);
  ASSERT_NE(chart, nullptr);
  ExpectEveryChartTextFits(*chart);
}

// The tooltip a person gets when resting the mouse on a row of the view.
QString TipOf(QAbstractItemView& view, int row) {
  QToolTip::hideText();
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
  const QPoint at = view.visualRect(view.model()->index(row, 0)).center();
  QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
  QApplication::sendEvent(view.viewport(), &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

bool IsElided(QAbstractItemView& view, int row) {
  auto* delegate = qobject_cast<ElidedTipDelegate*>(view.itemDelegate());
  if (!delegate) return false;
  QStyleOptionViewItem option;
  option.initFrom(view.viewport());
  option.widget = &view;
  option.rect = view.visualRect(view.model()->index(row, 0));
  return delegate->IsElided(option, view.model()->index(row, 0));
}

// A plan name or a lesson too long for its row is cut off with "…" and shown whole in a tooltip; a list
// of plans longer than the drop-down scrolls with a bar.
TEST(TextFitTest, LongNamesAndLessonsAreCutOffAndShownWholeInATooltip) {
  const QString longName = QStringLiteral("大学英语四级词汇与语法精讲第一册");
  const QString longLesson =
      QString(QStringLiteral("第1课 现在完成时与现在完成进行时的区别和用法")).repeated(3);
  QString store = QStringLiteral("[%1]\r\n目录=短|%2\r\n已完成=\r\n").arg(longName, longLesson);
  for (int plan = 0; plan < 20; ++plan)
    store += QStringLiteral("[计划%1]\r\n目录=一\r\n已完成=\r\n").arg(plan);
  StoreFolder folder;
  folder.Write(ToGbk(store));
  FakeDialogs dialogs;
  MainWindow window(folder.Book(), dialogs);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  auto* selector = window.findChild<QComboBox*>(main_controls::kTaskSelector);
  selector->showPopup();
  QAbstractItemView& names = *selector->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(names.window()));
  EXPECT_TRUE(names.verticalScrollBar()->isVisibleTo(&names));
  EXPECT_LE(names.visualRect(names.model()->index(1, 0)).width(), names.viewport()->width());
  EXPECT_TRUE(IsElided(names, 1));
  EXPECT_EQ(TipOf(names, 1), longName);
  EXPECT_FALSE(IsElided(names, 2));
  EXPECT_EQ(TipOf(names, 2), QString());
  selector->hidePopup();

  testing::ChooseItem(*selector, 1);
  auto* list = window.findChild<QListView*>(main_controls::kChecklist);
  list->doItemsLayout();
  EXPECT_LE(list->visualRect(list->model()->index(1, 0)).width(), list->viewport()->width());
  EXPECT_TRUE(IsElided(*list, 1));
  EXPECT_EQ(TipOf(*list, 1), longLesson);
  EXPECT_FALSE(IsElided(*list, 0));
  EXPECT_EQ(TipOf(*list, 0), QString());
}

TEST(TextFitTest, EveryTextOfTheDeleteWindowFits) {
  StoreFolder folder;
  FakeDialogs dialogs;
  DeleteTaskWindow window(folder.Book(), dialogs);
  // The selector's placeholder and "确定".
  ExpectEveryTextFits(window, 2);
}

TEST(TextFitTest, EveryTextOfTheUpdateWindowFits) {
  UpdateWindow window;
  // The note, the link with its code, and the motto.
  ExpectEveryTextFits(window, 3);
}

}  // namespace
}  // namespace quorlin
