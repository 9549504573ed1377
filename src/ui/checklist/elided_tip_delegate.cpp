#include "ui/checklist/elided_tip_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace quorlin {

bool ElidedTipDelegate::IsElided(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QWidget* widget = item.widget;
  const QStyle* style = widget ? widget->style() : nullptr;
  if (!style || item.text.isEmpty()) return false;
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
  // The style keeps a margin on either side of the text inside its rectangle.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  return item.fontMetrics.horizontalAdvance(item.text) > textRect.width() - 2 * margin;
}

QSize ElidedTipDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
    size.setWidth(std::min(size.width(), view->viewport()->width()));
  return size;
}

bool ElidedTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  // The whole text while it is cut off, then what the model adds of its own (a lesson's day, where its link
  // leads).
  QStringList lines;
  if (IsElided(option, index)) lines << index.data(Qt::DisplayRole).toString();
  if (const QString note = index.data(Qt::ToolTipRole).toString(); !note.isEmpty()) lines << note;
  if (lines.isEmpty()) {
    QToolTip::hideText();
    return true;
  }
  QToolTip::showText(event->globalPos(), lines.join(QLatin1Char('\n')), view);
  return true;
}

}  // namespace quorlin
