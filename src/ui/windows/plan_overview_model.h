#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "progress/pace.h"
#include "progress/plan_book.h"

namespace quorlin {

// The overview's table: one row per plan with its counts, percentage, last day active, pace, estimated
// finish and target. Figures are worked out once per filling; names are decoded only when shown.
class PlanOverviewModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kName, kDone, kPercent, kLastActive, kPace, kFinish, kTarget, kTargetStatus, kColumnCount };
  // The percentage as a number, for the bar of the percentage column.
  static constexpr int kPercentRole = Qt::UserRole;

  using QAbstractTableModel::QAbstractTableModel;

  void SetPlans(std::vector<PlanDates> plans, Day today);

  const PlanDates& Plan(int row) const { return plans_.at(static_cast<size_t>(row)); }
  const PlanPace& Pace(int row) const { return paces_.at(static_cast<size_t>(row)); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The text a cell shows.
  QString CellText(int row, int column) const;

 private:
  std::vector<PlanDates> plans_;
  std::vector<PlanPace> paces_;
};

}  // namespace quorlin
