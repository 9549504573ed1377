#pragma once

#include <QAbstractListModel>
#include <QSize>
#include <functional>
#include <vector>

#include "progress/lesson_rows.h"
#include "progress/tick_history.h"
#include "store/text/text.h"

namespace quorlin {

// The checklist's rows: GBK texts with a tick each. Texts are decoded only when a row is shown, and every
// row reports the same size hint so that a view with uniform item sizes fits the widest text.
class LessonListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Replaces every row at once; missing ticks are unticked.
  void SetRows(LessonRows texts, std::vector<bool> ticked, QSize itemSize);

  // Replaces the ticks of the rows shown; missing ticks are unticked.
  void SetTicks(std::vector<bool> ticked);

  // What a row's tooltip (and its description for a screen reader) adds to its text: for a ticked row,
  // the day it was done. Asked only when shown.
  void SetRowNote(std::function<QString(int row)> note) { rowNote_ = std::move(note); }

  // Makes a recorded tick change again, or takes it back.
  void Apply(const TickStep& step, bool undo);

  int RowCount() const { return static_cast<int>(texts_.size()); }
  bool IsTicked(int row) const;
  const std::vector<bool>& Ticks() const { return ticked_; }
  std::string_view RowText(int row) const { return texts_.at(static_cast<size_t>(row)); }
  const LessonRows& Texts() const { return texts_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // The person toggled a row's check box (the tick is already changed).
  void Toggled(int row);

 private:
  bool IsRow(const QModelIndex& index) const;

  LessonRows texts_;
  std::vector<bool> ticked_;
  QSize itemSize_;
  std::function<QString(int row)> rowNote_;
};

}  // namespace quorlin
