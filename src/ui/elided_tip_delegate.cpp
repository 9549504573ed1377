/*
 * An item delegate that shows a tooltip with an item's full text only when the view has cut that
 * text short, and keeps each item's preferred width within the view's visible area. helpEvent
 * calls IsElided, which measures the text in the item's font against the style's text rectangle
 * less its margins. sizeHint caps the width of the base delegate's hint.
 */
#include "ui/elided_tip_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace quorlin {

// True when the item's text is wider than the room the style gives it; false when there is no
// widget or style to measure with, or no text.
bool ElidedTipDelegate::IsElided(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QWidget* widget = item.widget;
  const QStyle* style = widget ? widget->style() : nullptr;
  if (!style || item.text.isEmpty()) return false;
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
  // The style keeps a margin on either side of the text inside its rectangle.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  // Example: with a focus-frame margin metric of 1, margin is 2, so a 180 px text in a 176 px
  // rectangle is elided (180 > 172).
  return item.fontMetrics.horizontalAdvance(item.text) > textRect.width() - 2 * margin;
}

// An item never asks for more width than the view's viewport shows; when the option's widget is
// not an item view, the base hint stands.
QSize ElidedTipDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
    size.setWidth(std::min(size.width(), view->viewport()->width()));
  return size;
}

bool ElidedTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
  // Only tooltip events for valid, elided items are handled here; anything else goes to the base
  // delegate.
  if (event && view && event->type() == QEvent::ToolTip && index.isValid() && IsElided(option, index)) {
    // With what the item's own tooltip says, such as where its link leads.
    QString tip = index.data(Qt::DisplayRole).toString();
    if (const QString own = index.data(Qt::ToolTipRole).toString(); !own.isEmpty()) tip += u'\n' + own;
    QToolTip::showText(event->globalPos(), tip, view);
    // Returning true marks the event handled, so the base delegate does not show a tooltip of its
    // own.
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace quorlin
