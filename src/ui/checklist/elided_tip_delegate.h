#pragma once

#include <QStyledItemDelegate>

namespace quorlin {

// Draws an item as usual, but never wider than its view: its text is then cut off with "…", and the whole
// text is the item's tooltip while, and only while, it is cut off. A tooltip the model gives an item
// (Qt::ToolTipRole) follows on a line of its own.
class ElidedTipDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // True when the item's text does not fit the width its row gives it.
  bool IsElided(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
};

}  // namespace quorlin
