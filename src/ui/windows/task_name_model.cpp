/*
 * Serves task names to Qt views from names_, which holds raw GBK bytes, and from shown_, a
 * parallel cache of decoded QStrings. Every change to names_ goes through
 * beginInsertRows/endInsertRows, beginRemoveRows/endRemoveRows or setData, so the two vectors keep
 * the same length and attached views are notified. data() decodes lazily through Shown. setData
 * clears the row's cache entry, so the next read decodes whatever bytes were stored.
 */
#include "ui/windows/task_name_model.h"

#include <iterator>

#include "ui/gbk_qt.h"

namespace quorlin {

void TaskNameModel::Append(std::vector<Text> names) {
  // An empty batch returns early, because beginInsertRows with a last row below the first is not a
  // valid range.
  if (names.empty()) return;
  // The new rows follow the current ones: with 3 rows and 2 names, rows 3 to 4 are announced.
  const int first = Count();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(names.size()) - 1);
  names_.insert(names_.end(), std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
  // resize fills the new slots with nullopt, so each appended name is decoded only when first
  // shown.
  shown_.resize(names_.size());
  endInsertRows();
}

void TaskNameModel::Rename(int row, const Text& name) {
  // Renaming goes through setData with kGbkRole, so the bytes are stored unchanged, the cache is
  // cleared and dataChanged is emitted; an out-of-range row gives an invalid index, which setData
  // refuses.
  setData(index(row), QByteArray::fromStdString(name), kGbkRole);
}

// A valid parent would mean asking for the children of an item, and list items have none.
int TaskNameModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

bool TaskNameModel::IsRow(const QModelIndex& index) const {
  // Checking the owning model rejects indexes taken from another model, whose row numbers mean
  // nothing here.
  return index.isValid() && index.model() == this && index.column() == 0 && index.row() < Count();
}

const QString& TaskNameModel::Shown(size_t row) const {
  // shown_ is mutable so that this const read can fill the cache; the returned reference stays
  // valid until shown_ is resized or erased.
  std::optional<QString>& shown = shown_[row];
  if (!shown) shown = FromGbk(names_[row]);
  return *shown;
}

QVariant TaskNameModel::data(const QModelIndex& index, int role) const {
  if (!IsRow(index)) return {};
  const auto row = static_cast<size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Shown(row);
    case kGbkRole:
      return QByteArray(names_[row].data(), static_cast<qsizetype>(names_[row].size()));
    default:
      return {};
  }
}

bool TaskNameModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!IsRow(index)) return false;
  const auto row = static_cast<size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      names_[row] = ToGbk(value.toString());
      break;
    case kGbkRole:
      names_[row] = value.toByteArray().toStdString();
      break;
    default:
      return false;
  }
  // Shown again from the stored bytes, so that the display never claims more than GBK holds.
  shown_[row].reset();
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, kGbkRole});
  return true;
}

Qt::ItemFlags TaskNameModel::flags(const QModelIndex& index) const {
  if (!IsRow(index)) return Qt::NoItemFlags;
  // ItemIsEditable is not set, so views open no editors; only code calls setData.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool TaskNameModel::insertRows(int row, int count, const QModelIndex& parent) {
  // row may equal Count(), which inserts at the end.
  if (parent.isValid() || row < 0 || row > Count() || count <= 0) return false;
  beginInsertRows(QModelIndex(), row, row + count - 1);
  names_.insert(names_.begin() + row, static_cast<size_t>(count), Text());
  shown_.insert(shown_.begin() + row, static_cast<size_t>(count), std::nullopt);
  endInsertRows();
  return true;
}

bool TaskNameModel::removeRows(int row, int count, const QModelIndex& parent) {
  // The count is compared against Count() - row rather than row + count, which cannot overflow:
  // with 5 rows, row 3 and count 3 are refused because 3 > 2.
  if (parent.isValid() || row < 0 || count <= 0 || count > Count() - row) return false;
  beginRemoveRows(QModelIndex(), row, row + count - 1);
  names_.erase(names_.begin() + row, names_.begin() + row + count);
  shown_.erase(shown_.begin() + row, shown_.begin() + row + count);
  endRemoveRows();
  return true;
}

}  // namespace quorlin
