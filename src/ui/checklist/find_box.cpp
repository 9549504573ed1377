#include "ui/checklist/find_box.h"

#include <QKeyEvent>

namespace quorlin {

FindBox::FindBox(QWidget* parent) : QLineEdit(parent) {
  setPlaceholderText(QStringLiteral("查找课程"));
  setClearButtonEnabled(false);
  hide();
}

void FindBox::Open() {
  show();
  raise();
  setFocus(Qt::ShortcutFocusReason);
  selectAll();
}

bool FindBox::event(QEvent* event) {
  // Escape belongs to the box while it has the focus: the window's own Escape would close the window.
  if (event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void FindBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      hide();
      emit Closed();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit NextWanted();
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

}  // namespace quorlin
