/*
 * Holds the checklist's GBK row texts and a parallel tick per row for a Qt list view. SetRows
 * resets the whole model. SetTicks, Apply and setData change ticks in place and emit dataChanged
 * for the check-state role only. Ticks are always resized to the row count, so any valid row can
 * index ticked_.
 */
#include "ui/lesson_list_model.h"

#include "ui/gbk_qt.h"

namespace quorlin {

void LessonListModel::SetRows(LessonRows texts, std::vector<bool> ticked, QSize itemSize) {
  beginResetModel();
  texts_ = std::move(texts);
  ticked_ = std::move(ticked);
  // Pads with unticked rows or drops extras, e.g. 5 texts with 3 ticks leaves rows 3 and 4
  // unticked.
  ticked_.resize(texts_.size());
  itemSize_ = itemSize;
  endResetModel();
}

void LessonListModel::SetTicks(std::vector<bool> ticked) {
  ticked_ = std::move(ticked);
  ticked_.resize(texts_.size());
  // Skipped when there are no rows, where the last index would be -1.
  if (!texts_.empty()) emit dataChanged(index(0), index(RowCount() - 1), {Qt::CheckStateRole});
}

void LessonListModel::Apply(const TickStep& step, bool undo) {
  // An empty step, or one reaching past the rows held, is ignored, so Undo and Redo stay within
  // ticked_.
  if (step.before.empty() || step.Last() >= ticked_.size()) return;
  if (undo) {
    Undo(step, ticked_);
  } else {
    Redo(step, ticked_);
  }
  emit dataChanged(index(static_cast<int>(step.first)), index(static_cast<int>(step.Last())),
                   {Qt::CheckStateRole});
}

bool LessonListModel::IsTicked(int row) const {
  // Rows out of range read as unticked rather than failing.
  return row >= 0 && row < RowCount() && ticked_[static_cast<size_t>(row)];
}

int LessonListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }

// Rejects indexes from other models or columns, so data, setData and flags only touch rows this
// model holds.
bool LessonListModel::IsRow(const QModelIndex& index) const {
  return index.isValid() && index.model() == this && index.column() == 0 && index.row() < RowCount();
}

QVariant LessonListModel::data(const QModelIndex& index, int role) const {
  if (!IsRow(index)) return {};
  const auto row = static_cast<size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return FromGbk(texts_[row]);
    case Qt::CheckStateRole:
      return ticked_[row] ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole:
      // Asked each time a tooltip is shown; with no callback set the tooltip is empty.
      return rowNote_ ? rowNote_(index.row()) : QString();
    case Qt::SizeHintRole:
      return itemSize_.isValid() ? QVariant(itemSize_) : QVariant();
    default:
      return {};
  }
}

bool LessonListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!IsRow(index) || role != Qt::CheckStateRole) return false;
  // Any value other than Qt::Checked, PartiallyChecked included, unticks the row.
  ticked_[static_cast<size_t>(index.row())] = value.toInt() == Qt::Checked;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  // Emitted after the tick is stored, so listeners read the new state.
  emit Toggled(index.row());
  return true;
}

Qt::ItemFlags LessonListModel::flags(const QModelIndex& index) const {
  if (!IsRow(index)) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

}  // namespace quorlin
