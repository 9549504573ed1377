/*
 * Paints a calendar grid of daily lesson counts, one column per week, and answers tooltips and
 * screen readers about it. SetActivity and SetDailyGoal store the data, refresh the busiest count
 * and the spoken summary, then schedule a repaint. paintEvent, DayAt and TipText all map between
 * day indices and cells through CellRect, where index / 7 is the column and index % 7 the row.
 * Days after today are neither painted, framed nor given a tip.
 */
#include "ui/charts/activity_chart.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <numeric>

#include "ui/accessibility/accessibility.h"

namespace quorlin {
namespace {

// With kStep = 17, week 2's column starts 34 pixels right of the grid's origin.
constexpr int kCell = 14;
constexpr int kGap = 3;
constexpr int kStep = kCell + kGap;
constexpr int kDayLabelWidth = 24;
constexpr int kMonthLabelHeight = 16;
// Right of the grid: room for the last month's name and the legend of the shades.
constexpr int kLegendWidth = 120;

// Grey for a day without lessons, then four greens from light to dark.
QColor Shade(int level) {
  static const QColor shades[] = {QColor(235, 237, 240), QColor(155, 233, 168), QColor(64, 196, 99),
                                  QColor(48, 161, 78), QColor(33, 110, 57)};
  // Levels are clamped, so anything above 4 gets the darkest green and anything below 0 gets grey.
  return shades[std::clamp(level, 0, 4)];
}

// Integer division counts only whole weeks: 84 days give 12 columns.
int WeeksOf(const Activity& activity) { return static_cast<int>(activity.perDay.size()) / 7; }

}  // namespace

ActivityChart::ActivityChart(QWidget* parent) : QWidget(parent) {
  InstallAccessibleInterfaces();
  setAccessibleDescription(QStringLiteral("近 12 周每日完成课数"));
  setMouseTracking(true);
  // Sets an initial activity so the accessible name is set from the start.
  SetActivity(ActivityOf({}, Day{}), Day{});
}

void ActivityChart::SetActivity(Activity activity, Day today) {
  activity_ = std::move(activity);
  today_ = today;
  // busiest_ scales the greens in CellColour; it is 0 for an empty grid.
  busiest_ =
      activity_.perDay.empty() ? 0 : *std::max_element(activity_.perDay.begin(), activity_.perDay.end());
  setAccessibleName(Summary());
  update();
}

void ActivityChart::SetDailyGoal(int goal, int goalStreak) {
  goal_ = std::max(goal, 0);
  // A goal of 0 or less turns marking off and zeroes the streak.
  goalStreak_ = goal_ > 0 ? goalStreak : 0;
  setAccessibleName(Summary());
  update();
}

bool ActivityChart::ReachedGoal(int index) const {
  if (goal_ <= 0 || index < 0 || index >= static_cast<int>(activity_.perDay.size())) return false;
  // A day after today never counts as reached, whatever its count.
  return activity_.firstDay + std::chrono::days(index) <= today_ &&
         activity_.perDay[static_cast<size_t>(index)] >= goal_;
}

QString ActivityChart::Summary() const {
  // If today is before firstDay, the negative difference wraps to a huge size_t and fails the
  // bounds check below, so today's count is 0.
  const auto todayAt = static_cast<size_t>((today_ - activity_.firstDay).count());
  const int todayCount = todayAt < activity_.perDay.size() ? activity_.perDay[todayAt] : 0;
  QString summary = QStringLiteral("连续学习 %1 天，近 12 周完成 %2 课，今天完成 %3 课")
                        .arg(activity_.streak)
                        .arg(std::accumulate(activity_.perDay.begin(), activity_.perDay.end(), 0))
                        .arg(todayCount);
  if (goal_ > 0) summary += QStringLiteral("，每日目标连续达成 %1 天").arg(goalStreak_);
  return summary;
}

QPoint ActivityChart::GridOrigin() const { return {kDayLabelWidth, kMonthLabelHeight}; }

QRect ActivityChart::CellRect(int index) const {
  const QPoint origin = GridOrigin();
  // Example: index 9 is column 1, row 2, so its cell starts at (24 + 17, 16 + 34) = (41, 50).
  return {origin.x() + (index / 7) * kStep, origin.y() + (index % 7) * kStep, kCell, kCell};
}

int ActivityChart::DayAt(QPoint point) const {
  const QPoint at = point - GridOrigin();
  // Without this, integer division would put points left of or above the grid into column or row
  // 0, since -5 / 17 is 0.
  if (at.x() < 0 || at.y() < 0) return -1;
  const int column = at.x() / kStep;
  const int row = at.y() / kStep;
  if (row >= 7 || column >= WeeksOf(activity_)) return -1;
  const int index = column * 7 + row;
  // The final check rejects the 3-pixel gaps: x = 38 falls in column 0's step but past its
  // 14-pixel cell, which spans 24 to 37.
  return CellRect(index).contains(point) ? index : -1;
}

QString ActivityChart::TipText(int index) const {
  if (index < 0 || index >= static_cast<int>(activity_.perDay.size())) return {};
  const Day day = activity_.firstDay + std::chrono::days(index);
  // No tip for days after today, matching their unpainted cells.
  if (day > today_) return {};
  const int count = activity_.perDay[static_cast<size_t>(index)];
  const QString date = QString::fromStdString(IsoDate(day));
  if (count == 0) return QStringLiteral("%1 未完成课程").arg(date);
  const QString tip = QStringLiteral("%1 完成 %2 课").arg(date).arg(count);
  return ReachedGoal(index) ? tip + QStringLiteral("，达成目标") : tip;
}

QSize ActivityChart::sizeHint() const {
  // The width holds the day labels, the week columns and the legend; the height holds the month
  // labels and seven rows.
  return {kDayLabelWidth + WeeksOf(activity_) * kStep + kLegendWidth, kMonthLabelHeight + 7 * kStep};
}

QColor ActivityChart::CellColour(int count) const {
  if (count <= 0) return Shade(0);
  // Four shades of green, the darkest for the busiest day of the grid.
  return Shade(busiest_ <= 1 ? 4 : 1 + std::min(3, (count - 1) * 4 / busiest_));
}

void ActivityChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(palette().color(QPalette::WindowText));

  // Monday, Wednesday and Friday name their rows.
  const QString dayNames[] = {QStringLiteral("一"), QStringLiteral("三"), QStringLiteral("五")};
  for (int k = 0; k < 3; ++k) {
    // Indices 0, 2 and 4 fall in rows 0, 2 and 4 of the first column, which are Monday, Wednesday
    // and Friday.
    const QRect cell = CellRect(k * 2);
    painter.drawText(QRect(0, cell.top() - 2, kDayLabelWidth - 4, kCell + 4),
                     Qt::AlignRight | Qt::AlignVCenter, dayNames[k]);
  }
  // A month's number stands above the week in which it begins.
  const int weeks = WeeksOf(activity_);
  unsigned shownMonth = 0;
  for (int week = 0; week < weeks; ++week) {
    // The first day of each column, taken as its Monday because row 0 is Monday.
    const std::chrono::year_month_day monday(activity_.firstDay + std::chrono::days(week * 7));
    const unsigned month = static_cast<unsigned>(monday.month());
    if (month == shownMonth) continue;
    // The first column is labelled only when its Monday is among its month's first seven days;
    // later columns are labelled wherever the month changes.
    if (week > 0 || static_cast<unsigned>(monday.day()) <= 7) {
      painter.drawText(QRect(CellRect(week * 7).left(), 0, 3 * kStep, kMonthLabelHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1月").arg(month));
    }
    // The month is remembered even when its label is skipped, so a partial first month is not
    // labelled in week 1 either.
    shownMonth = month;
  }

  // The legend: 少, the five shades from none to the busiest, 多; level with the grid's last row.
  const QRect lastRow = CellRect(6);
  // The legend starts 8 pixels right of where the column after the last week would begin.
  int x = CellRect(7 * weeks).left() + 8;
  const int textWidth = painter.fontMetrics().horizontalAdvance(QStringLiteral("少")) + 4;
  painter.drawText(QRect(x, lastRow.top() - 2, textWidth, kCell + 4), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("少"));
  x += textWidth;
  painter.setPen(Qt::NoPen);
  // Swatches advance by kCell but are drawn kCell - 2 wide, which leaves a 2-pixel gap between
  // them.
  for (int level = 0; level <= 4; ++level) {
    painter.setBrush(Shade(level));
    painter.drawRect(QRect(x, lastRow.top() + 1, kCell - 2, kCell - 2));
    x += kCell;
  }
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(x + 2, lastRow.top() - 2, textWidth, kCell + 4), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("多"));

  painter.setPen(Qt::NoPen);
  for (int index = 0; index < static_cast<int>(activity_.perDay.size()); ++index) {
    // Future days stay unpainted, so the current week shows only up to today.
    if (activity_.firstDay + std::chrono::days(index) > today_) continue;
    painter.setBrush(CellColour(activity_.perDay[static_cast<size_t>(index)]));
    painter.drawRect(CellRect(index));
  }
  // The days that reached the daily goal.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(230, 120, 0), 2));
  for (int index = 0; index < static_cast<int>(activity_.perDay.size()); ++index) {
    // The frame is inset by one pixel so the 2-pixel orange pen stays mostly inside the cell.
    if (ReachedGoal(index)) painter.drawRect(CellRect(index).adjusted(1, 1, -1, -1));
  }
}

bool ActivityChart::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // DayAt gives -1 off the grid and TipText returns nothing for -1, so hovering over labels or
    // gaps hides any tip.
    const QString tip = TipText(DayAt(help->pos()));
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      // Passing the cell's rectangle has Qt hide the tip once the pointer leaves that cell.
      QToolTip::showText(help->globalPos(), tip, this, CellRect(DayAt(help->pos())));
    }
    // The tooltip event is consumed here in both branches, so QWidget's own tooltip handling never
    // runs.
    return true;
  }
  return QWidget::event(event);
}

}  // namespace quorlin
