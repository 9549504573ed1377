#include "ui/popup_escape_filter.h"

#include <QApplication>
#include <QKeyEvent>

namespace quorlin {

bool PopupEscapeFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget() &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
    // Claimed as an ordinary key: no shortcut runs, and the popup still gets the key to close itself.
    event->accept();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quorlin
