/*
 * Turns a list of plans into the overview's table rows. SetPlans works out one PlanPace for each
 * plan, storing it in a vector that runs parallel to the plan list, so Plan(row) and Pace(row)
 * describe the same plan. data and CellText then format those figures for each cell and role.
 */
#include "ui/windows/plan_overview_model.h"

#include <QColor>

#include "progress/percent.h"
#include "ui/gbk_qt.h"

namespace quorlin {
namespace {

// Shown in cells that have no value.
const QString kNone = QStringLiteral("—");

QString DateText(Day day) { return QString::fromStdString(IsoDate(day)); }

// For example, 2.0 gives "2 课", 1.75 gives "1.8 课", and 1.96 gives "2.0 课", because the
// whole-number test is made before rounding.
QString Lessons(double count) {
  // Whole numbers without decimals, other paces to one decimal: 2 课, 1.8 课.
  return QStringLiteral("%1 课").arg(QString::number(count, 'f', count == static_cast<int>(count) ? 0 : 1));
}

QString LastActiveText(const PlanPace& pace) {
  if (pace.lastActive) return DateText(*pace.lastActive);
  // A plan with lessons done but no recorded day gets an "unknown date" text instead of the dash.
  return pace.done > 0 ? QStringLiteral("日期未知") : kNone;
}

QString FinishText(const PlanPace& pace) {
  // Only a finished plan and an estimated finish get text; no lessons, no pace, or a finish too
  // far off all fall through to the dash.
  switch (pace.finish) {
    case FinishKind::Done:
      return QStringLiteral("已完成");
    case FinishKind::Estimated:
      return DateText(pace.finishDay);
    case FinishKind::NoLessons:
    case FinishKind::NoPace:
    case FinishKind::TooFar:
      break;
  }
  return kNone;
}

QString TargetStatusText(const PlanPace& pace) {
  // No target leaves the cell empty rather than showing the dash; the behind and passed texts give
  // the number of lessons behind.
  switch (pace.target) {
    case TargetKind::None:
      return {};
    case TargetKind::Done:
      return QStringLiteral("已完成");
    case TargetKind::OnTrack:
      return QStringLiteral("按期 需每周 %1").arg(Lessons(pace.neededPerWeek));
    case TargetKind::Behind:
      return QStringLiteral("落后 %1 课 需每周 %2").arg(pace.behind).arg(Lessons(pace.neededPerWeek));
    case TargetKind::Passed:
      return QStringLiteral("已过期 差 %1 课").arg(pace.behind);
  }
  return {};
}

}  // namespace

void PlanOverviewModel::SetPlans(std::vector<PlanDates> plans, Day today) {
  // The begin and end calls wrap the swap of both vectors, so views drop their rows and indices
  // before the data changes.
  beginResetModel();
  plans_ = std::move(plans);
  paces_.clear();
  paces_.reserve(plans_.size());
  for (const PlanDates& plan : plans_)
    paces_.push_back(PaceOf(plan.lessons, plan.done, plan.doneDays, plan.target, today));
  endResetModel();
}

int PlanOverviewModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no child rows.
  return parent.isValid() ? 0 : static_cast<int>(plans_.size());
}

int PlanOverviewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QString PlanOverviewModel::CellText(int row, int column) const {
  const PlanDates& plan = Plan(row);
  const PlanPace& pace = Pace(row);
  switch (column) {
    case kName:
      return FromGbk(plan.name);
    case kDone:
      return QStringLiteral("%1/%2").arg(pace.done).arg(pace.lessons);
    case kPercent:
      // PercentText formats TaskFigures' percentage, and "%" is appended to it.
      return QString::fromStdString(PercentText(TaskFigures{pace.lessons, pace.done}.Percent())) +
             QLatin1Char('%');
    case kLastActive:
      return LastActiveText(pace);
    case kPace:
      return Lessons(pace.PerWeek());
    case kFinish:
      return FinishText(pace);
    case kTarget:
      return plan.target ? DateText(*plan.target) : kNone;
    case kTargetStatus:
      return TargetStatusText(pace);
    default:
      return {};
  }
}

QVariant PlanOverviewModel::data(const QModelIndex& index, int role) const {
  // The row check keeps Plan and Pace, which use at(), from throwing on a stale index.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // The tooltip repeats the cell's text, so a name cut short in the view can be read in full.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return CellText(index.row(), index.column());
  if (role == kPercentRole) return TaskFigures{Pace(index.row()).lessons, Pace(index.row()).done}.Percent();
  if (role == Qt::TextAlignmentRole) {
    return index.column() == kName || index.column() == kTargetStatus ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                                      : int(Qt::AlignCenter);
  }
  // Red marks target-status cells that are behind or past their day, which the delegate uses as
  // the pen colour.
  if (role == Qt::ForegroundRole && index.column() == kTargetStatus &&
      (Pace(index.row()).target == TargetKind::Behind || Pace(index.row()).target == TargetKind::Passed))
    return QColor(200, 0, 0);
  return {};
}

QVariant PlanOverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  // The headers follow the order of the Column enum, one for each of its eight columns.
  static const char16_t* const kHeaders[] = {u"计划", u"完成",     u"进度", u"最近学习",
                                             u"每周", u"预计完成", u"目标", u"目标进度"};
  if (section < 0 || section >= kColumnCount) return {};
  return QString::fromUtf16(kHeaders[section]);
}

}  // namespace quorlin
