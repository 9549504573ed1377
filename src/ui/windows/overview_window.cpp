/*
 * Builds the progress-overview dialog around its own PlanBook, held by value. Fill reads every
 * plan's dates from the book, counts the done days into the streak labels and the activity chart,
 * and hands the plans to PlanOverviewModel, whose cells OverviewCellDelegate paints. Changing the
 * table's current row runs ShowChosenTarget, which enables the target controls and loads the date
 * field. The two buttons and Enter in the field all lead to StoreTarget, which writes through
 * SetPlanTarget and on success calls Fill again and chooses a row anew. noteRow_ ties the status
 * line to one row, and both Say and ShowChosenTarget keep it current.
 */
#include "ui/windows/overview_window.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <numeric>

#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/announcement.h"
#include "ui/charts/activity_chart.h"
#include "ui/control_names.h"
#include "ui/gbk_qt.h"
#include "ui/handlers/plan_target.h"
#include "ui/qt_day.h"
#include "ui/style/control_style.h"
#include "ui/windows/day_typing.h"
#include "ui/windows/plan_overview_model.h"
#include "ui/windows/window_frame.h"

namespace quorlin {
namespace {

// Every cell painted directly: its text (a name too long for its column cut off with "…"), and in the
// percentage column a flat bar under the text. The styled item painting lays every text out twice over
// and costs more than the rest of the window.
class OverviewCellDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The selection background is filled before save(), so restore() undoes only the pen and brush
  // changes made below.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) painter->fillRect(option.rect, option.palette.highlight());
    painter->save();
    QString text = index.data().toString();
    // The text keeps a 4-pixel margin at the left and right of the cell.
    QRect textRect = option.rect.adjusted(4, 0, -4, 0);
    if (index.column() == PlanOverviewModel::kPercent) {
      // The bar is inset 4 pixels at the top and left and 5 at the bottom and right, so that
      // drawRect's outline, one pixel wider and taller than the rectangle, stays inside the cell.
      const QRect bar = option.rect.adjusted(4, 4, -5, -5);
      // Clamping to 0–100 keeps the filled part within the frame even when the role returns a
      // value outside that range.
      const double percent = std::clamp(index.data(PlanOverviewModel::kPercentRole).toDouble(), 0.0, 100.0);
      painter->setPen(QColor(160, 160, 160));
      painter->setBrush(Qt::white);
      painter->drawRect(bar);
      // The filled width rounds to the nearest pixel: a bar 100 pixels wide at 37.6 % gives 37.6 +
      // 0.5 = 38.1, cut to 38.
      const int filled = static_cast<int>(bar.width() * percent / 100.0 + 0.5);
      // The fill starts one pixel inside the outline and is one pixel narrower than filled; at 0 %
      // std::max keeps the width at 0, so nothing covers the frame.
      painter->fillRect(QRect(bar.left() + 1, bar.top() + 1, std::max(0, filled - 1), bar.height() - 1),
                        QColor(48, 140, 198));
      painter->setPen(Qt::black);
      // In the percentage column the text is drawn in black over the bar, whether or not the row
      // is chosen, because it sits on the bar's white or blue and not on the highlight.
      textRect = bar;
    } else {
      // The model gives a ForegroundRole colour only to target-status cells that are behind or
      // past due; every other cell uses the palette's text colour.
      const QVariant colour = index.data(Qt::ForegroundRole);
      // A chosen row is written in the highlight's own colour, which a red would not stand out on.
      painter->setPen(selected           ? option.palette.color(QPalette::HighlightedText)
                      : colour.isValid() ? colour.value<QColor>()
                                         : option.palette.color(QPalette::Text));
      // Only the name column is shortened with an ellipsis.
      if (index.column() == PlanOverviewModel::kName)
        text = option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width());
    }
    // The model's alignment is used when it gives one; otherwise the text is left-aligned and
    // vertically centred.
    const int alignment = index.data(Qt::TextAlignmentRole).isValid()
                              ? index.data(Qt::TextAlignmentRole).toInt()
                              : int(Qt::AlignLeft | Qt::AlignVCenter);
    painter->drawText(textRect, alignment | Qt::TextSingleLine, text);
    painter->restore();
  }
};

// Shown in the status line whenever no row is chosen.
const QString kHint = QStringLiteral("选中一个计划，为它设定目标日期");

// Labels are plain text, so a plan name from a file that reaches the status line is never read as
// markup.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

}  // namespace

OverviewWindow::OverviewWindow(PlanBook book, QWidget* parent, int dailyGoal)
    : QDialog(parent), book_(std::move(book)), dailyGoal_(dailyGoal) {
  setWindowTitle(QStringLiteral("进度总览"));
  setObjectName(overview_controls::kWindow);
  MakeFixedWindow(*this, kClientSize, /*dialog=*/true);

  chart_ = new ActivityChart(this);
  chart_->setObjectName(overview_controls::kChart);
  chart_->setGeometry(QRect(QPoint(16, 12), chart_->sizeHint()));

  MakeLabel(this, overview_controls::kChartTitle, QStringLiteral("近 12 周每日完成课数"),
            QRect(384, 12, 420, 24));
  streak_ = MakeLabel(this, overview_controls::kStreak, QString(), QRect(384, 48, 420, 24));
  recent_ = MakeLabel(this, overview_controls::kRecent, QString(), QRect(384, 84, 420, 24));
  goalStreak_ = MakeLabel(this, overview_controls::kGoalStreak, QString(), QRect(384, 116, 420, 24));
  // The goal-streak label is shown, and is filled by Fill, only when the daily goal is above zero.
  goalStreak_->setVisible(dailyGoal_ > 0);

  plans_ = new PlanOverviewModel(this);
  table_ = new QTableView(this);
  table_->setObjectName(overview_controls::kTable);
  table_->setGeometry(16, 152, 788, 340);
  table_->setModel(plans_);
  table_->setItemDelegate(new OverviewCellDelegate(table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows have a fixed height: the font's height plus 10 pixels.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 10);
  table_->horizontalHeader()->setHighlightSections(false);
  // The loop sets only the first seven widths, stopping one short of kColumnCount. They add up to
  // 632 of the table's 788 pixels, and the last column stretches over what remains, so its 0 is
  // never applied.
  const int widths[] = {128, 64, 112, 88, 64, 88, 88, 0};
  for (int column = 0; column + 1 < PlanOverviewModel::kColumnCount; ++column)
    table_->setColumnWidth(column, widths[column]);
  table_->horizontalHeader()->setStretchLastSection(true);
  // Tab leaves the table for the target day rather than walking its cells.
  table_->setTabKeyNavigation(false);
  NameForScreenReader(*table_, QStringLiteral("各计划进度"));

  QLabel* targetLabel =
      MakeLabel(this, overview_controls::kTargetLabel, QStringLiteral("目标日期："), QRect(16, 504, 72, 28));
  targetEdit_ = new QDateEdit(this);
  targetEdit_->setObjectName(overview_controls::kTargetDate);
  targetEdit_->setGeometry(88, 504, 120, 28);
  targetEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  targetEdit_->setCalendarPopup(true);
  // Weeks start on Monday, as in the chart above.
  targetEdit_->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
  // The filter lets eventFilter see Enter, F4 and Alt+Down before the date field handles them.
  targetEdit_->installEventFilter(this);
  dayTyping_ = new DayTyping(*targetEdit_);
  // Picking a day in the calendar, whether by a click or by activating it, calls Forget on the
  // DayTyping, just as ShowChosenTarget does after it loads a day.
  connect(targetEdit_->calendarWidget(), &QCalendarWidget::clicked, dayTyping_, &DayTyping::Forget);
  connect(targetEdit_->calendarWidget(), &QCalendarWidget::activated, dayTyping_, &DayTyping::Forget);
  targetLabel->setBuddy(targetEdit_);
  NameForScreenReader(*targetEdit_, QStringLiteral("目标日期"));
  setTarget_ = MakeButton(this, overview_controls::kSetTargetButton, QStringLiteral("设定目标"),
                          QRect(216, 502, 80, 32));
  clearTarget_ = MakeButton(this, overview_controls::kClearTargetButton, QStringLiteral("清除目标"),
                            QRect(304, 502, 80, 32));
  note_ = MakeLabel(this, overview_controls::kNote, kHint, QRect(400, 504, 404, 28));

  Fill();
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &OverviewWindow::ShowChosenTarget);
  // The set button stores the field's day; the clear button stores no day.
  connect(setTarget_, &QPushButton::clicked, this, [this] { StoreTarget(false); });
  connect(clearTarget_, &QPushButton::clicked, this, [this] { StoreTarget(true); });
  // With no plans, nothing is selected and no currentRowChanged fires, so the direct
  // ShowChosenTarget call below shows the hint and disables the target controls.
  if (plans_->rowCount() > 0) table_->selectRow(0);
  ShowChosenTarget();
  CentreOnScreen(*this);
}

// Every plan's done days are gathered into one list, from which the streak, the 12-week total and
// the goal streak are counted. For example, a plan with three done days and another with two give
// five days.
void OverviewWindow::Fill() {
  const Day today = book_.Today();
  std::vector<PlanDates> plans = book_.AllPlanDates();
  std::vector<Day> days;
  for (const PlanDates& plan : plans) days.insert(days.end(), plan.doneDays.begin(), plan.doneDays.end());
  Activity activity = ActivityOf(days, today);
  streak_->setText(QStringLiteral("连续学习 %1 天").arg(activity.streak));
  recent_->setText(QStringLiteral("近 12 周完成 %1 课")
                       .arg(std::accumulate(activity.perDay.begin(), activity.perDay.end(), 0)));
  chart_->SetActivity(std::move(activity), today);
  // With no goal, the goal label keeps its empty text and stays hidden, and the chart is never
  // given a goal.
  if (dailyGoal_ > 0) {
    const int streak = GoalStreak(days, today, dailyGoal_);
    chart_->SetDailyGoal(dailyGoal_, streak);
    goalStreak_->setText(QStringLiteral("每日目标 %1 课，连续达成 %2 天").arg(dailyGoal_).arg(streak));
  }
  // SetPlans resets the model, which also drops the table's current row; that is why StoreTarget
  // chooses a row again after calling Fill.
  plans_->SetPlans(std::move(plans), today);
}

// The current index decides the row, not the selection. Callers that read a plan check for -1
// first, because Plan uses at() and throws on a row out of range.
int OverviewWindow::ChosenRow() const {
  const QModelIndex current = table_->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

// Only key presses on the target field are handled here. Returning true keeps the field from also
// handling them; every other event goes on to QDialog.
bool OverviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == targetEdit_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      StoreTarget(/*clear=*/false);
      return true;
    }
    // Alt+Down needs Alt among the modifiers, and other modifiers held at the same time do not
    // stop it.
    if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
      OpenCalendar();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void OverviewWindow::OpenCalendar() {
  // Qt's date field opens its calendar only when its arrow is pressed: F4 and Alt+Down press it, as they
  // open a drop-down list.
  QStyleOptionComboBox option;
  // The arrow's place is worked out with the style's geometry for an editable combo box covering
  // the field. A left press and then a release are sent at its centre, in both local and global
  // coordinates.
  option.initFrom(targetEdit_);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  const QPointF arrow =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, targetEdit_).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent press(type, arrow, targetEdit_->mapToGlobal(arrow), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(targetEdit_, &press);
  }
}

// Recording the row lets ShowChosenTarget leave this text in place until another row is chosen;
// the text is also passed to Announce.
void OverviewWindow::Say(const QString& text) {
  note_->setText(text);
  noteRow_ = ChosenRow();
  Announce(*this, text);
}

// The status line is rewritten only when the chosen row differs from noteRow_, so a message that
// Say left for this row stays until another row is chosen.
void OverviewWindow::ShowChosenTarget() {
  const int row = ChosenRow();
  if (row != noteRow_) {
    // The hint gives way to the chosen plan's own line.
    note_->setText(row < 0 ? kHint : ChosenPlanLine(row));
    noteRow_ = row < 0 ? -1 : row;
  }
  const bool chosen = row >= 0;
  targetEdit_->setEnabled(chosen);
  setTarget_->setEnabled(chosen);
  // Clearing is offered only for a plan that already has a target.
  clearTarget_->setEnabled(chosen && plans_->Plan(row).target.has_value());
  // Without a target yet, a month from today is offered.
  const Day shown =
      chosen && plans_->Plan(row).target ? *plans_->Plan(row).target : book_.Today() + std::chrono::days(30);
  targetEdit_->setDate(ToQDate(shown));
  // Forget runs after setDate, so the DayTyping starts fresh from the day just loaded.
  dayTyping_->Forget();
}

QString OverviewWindow::ChosenPlanLine(int row) const {
  const PlanDates& plan = plans_->Plan(row);
  // Plan names are decoded with FromGbk only here, when they are shown; the target day is written
  // in ISO form.
  const QString name = FromGbk(plan.name);
  if (!plan.target) return QStringLiteral("《%1》未设目标日期").arg(name);
  return QStringLiteral("《%1》的目标日期：%2").arg(name, ToQDate(*plan.target).toString(Qt::ISODate));
}

void OverviewWindow::StoreTarget(bool clear) {
  const int row = ChosenRow();
  if (row < 0) return;
  // The name is copied before the write, because Fill replaces the model's plans and the same row
  // may then hold a different plan.
  const Text task = plans_->Plan(row).name;
  std::optional<Day> target;
  if (!clear) {
    const std::optional<QDate> typed = dayTyping_->TypedDay();
    // When DayTyping gives no whole day, nothing is written and the plan's target stays as it was.
    if (!typed) {
      // A day half typed is not taken for another.
      Say(QStringLiteral("请输入完整的日期，如 2026-12-20"));
      return;
    }
    target = FromQDate(*typed);
  }
  const TargetSetting setting = SetPlanTarget(book_, task, target);
  // The write notes are emitted after every attempt, including ones that are refused or not
  // stored; only the Stored status goes on to refill the window.
  emit Wrote(setting.notes);
  switch (setting.status) {
    case TargetStatus::InThePast:
      Say(QStringLiteral("目标日期不能早于今天"));
      return;
    case TargetStatus::NotStored:
      Say(QStringLiteral("目标日期未能保存"));
      return;
    case TargetStatus::Stored:
      break;
  }
  Fill();
  // The plan keeps its place when the store still lists it there; otherwise the first row is chosen.
  const int again = row < plans_->rowCount() && plans_->Plan(row).name == task ? row : 0;
  if (plans_->rowCount() > 0) table_->selectRow(again);
  ShowChosenTarget();
  if (again == row) {
    Say(clear ? QStringLiteral("已清除《%1》的目标日期").arg(FromGbk(task))
              : QStringLiteral("已设定《%1》的目标日期").arg(FromGbk(task)));
  }
}

}  // namespace quorlin
