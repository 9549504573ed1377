/*
 * Describes one shown row of the lesson list to accessibility clients, keyed only by the row
 * number it was made with. Its text and state are read from the view's model on each call. The row
 * has no children and no object of its own; its parent is the view's interface and its window is
 * the view's window. Once the view is gone, or the row lies beyond the shown count, isValid fails,
 * and text, rect, state and actions give empty results or do nothing.
 */
#include "ui/checklist/checklist_row_accessible.h"

#include <QWidget>

#include "ui/checklist/lesson_list_view.h"

namespace quorlin {

ChecklistRowAccessible::ChecklistRowAccessible(LessonListView* view, int row) : view_(view), row_(row) {}

bool ChecklistRowAccessible::isValid() const {
  return view_ && row_ >= 0 && row_ < view_->lessons().ShownRowCount();
}

// view_ is a QPointer, so it reads null once the view is destroyed.
QWindow* ChecklistRowAccessible::window() const { return view_ ? view_->window()->windowHandle() : nullptr; }

QAccessibleInterface* ChecklistRowAccessible::childAt(int, int) const { return nullptr; }

QAccessibleInterface* ChecklistRowAccessible::parent() const {
  return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QAccessibleInterface* ChecklistRowAccessible::child(int) const { return nullptr; }

int ChecklistRowAccessible::indexOfChild(const QAccessibleInterface*) const { return -1; }

QString ChecklistRowAccessible::text(QAccessible::Text t) const {
  if (!isValid()) return {};
  // A ticked row's day, as its tooltip says it.
  if (t == QAccessible::Description) return view_->lessons().index(row_).data(Qt::ToolTipRole).toString();
  if (t != QAccessible::Name) return {};
  const QString lesson = view_->lessons().index(row_).data(Qt::DisplayRole).toString();
  // A lesson without text still says what it is.
  return lesson.isEmpty() ? QStringLiteral("空白课程") : lesson;
}

void ChecklistRowAccessible::setText(QAccessible::Text, const QString&) {}

QRect ChecklistRowAccessible::rect() const {
  if (!isValid()) return {};
  const QRect shown = view_->visualRect(view_->lessons().index(row_));
  // visualRect is in viewport coordinates; shifting it by the viewport's global origin gives the
  // screen coordinates accessibility clients use.
  return shown.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State ChecklistRowAccessible::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  const QModelIndex index = view_->lessons().index(row_);
  state.focusable = true;
  state.selectable = true;
  // A chapter's row is no lesson and has no tick.
  const int lesson = view_->lessons().LessonAt(row_);
  state.checkable = lesson >= 0;
  // IsTicked is false for -1, so a chapter's row is never checked.
  state.checked = view_->lessons().IsTicked(lesson);
  state.selected = view_->selectionModel()->isSelected(index);
  state.focused = view_->hasFocus() && view_->currentIndex() == index;
  // Rows scrolled out of the viewport are marked invisible.
  state.invisible = !view_->viewport()->rect().intersects(view_->visualRect(index));
  return state;
}

void* ChecklistRowAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The action interface is the only one offered beyond the base.
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList ChecklistRowAccessible::actionNames() const { return {toggleAction(), setFocusAction()}; }

void ChecklistRowAccessible::doAction(const QString& actionName) {
  if (!isValid()) return;
  const QModelIndex index = view_->lessons().index(row_);
  if (actionName == toggleAction()) {
    // Through the model as a click on the check box goes, so the tick can be undone like one.
    const int lesson = view_->lessons().LessonAt(row_);
    if (lesson >= 0)
      view_->lessons().setData(index, view_->lessons().IsTicked(lesson) ? Qt::Unchecked : Qt::Checked,
                               Qt::CheckStateRole);
  } else if (actionName == setFocusAction()) {
    // Focus comes first, so the view already has it when its current index moves.
    view_->setFocus(Qt::OtherFocusReason);
    view_->setCurrentIndex(index);
  }
}

QStringList ChecklistRowAccessible::keyBindingsForAction(const QString& actionName) const {
  // Only toggling has a key; setting focus has none.
  if (actionName == toggleAction()) return {QStringLiteral("Space")};
  return {};
}

}  // namespace quorlin
