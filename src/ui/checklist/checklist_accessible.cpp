/*
 * Gives the lesson list view an accessible list whose row children are made lazily in child(),
 * registered with Qt's accessibility registry, and cached by id in rows_. A model reset or a row
 * removal deletes every cached row interface, so later lookups build fresh ones for the new rows.
 * The destructor disconnects both signals before deleting what is left. childAt and focusChild
 * turn a screen point or the view's current index into a row and then go through child(), so they
 * share the same cache.
 */
#include "ui/checklist/checklist_accessible.h"

#include "ui/checklist/checklist_row_accessible.h"
#include "ui/checklist/lesson_list_view.h"

namespace quorlin {

ChecklistAccessible::ChecklistAccessible(LessonListView* view) : QAccessibleWidget(view, QAccessible::List) {
  resetConnection_ =
      QObject::connect(&view->lessons(), &QAbstractItemModel::modelReset, view, [this] { ForgetRows(); });
  removeConnection_ =
      QObject::connect(&view->lessons(), &QAbstractItemModel::rowsRemoved, view, [this] { ForgetRows(); });
}

ChecklistAccessible::~ChecklistAccessible() {
  QObject::disconnect(resetConnection_);
  QObject::disconnect(removeConnection_);
  ForgetRows();
}

LessonListView* ChecklistAccessible::view() const { return static_cast<LessonListView*>(widget()); }

// Each registered interface is deleted through QAccessible; id 0 marks a slot that was never
// filled and is skipped.
void ChecklistAccessible::ForgetRows() {
  for (const QAccessible::Id id : rows_) {
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }
  rows_.clear();
}

int ChecklistAccessible::childCount() const { return view()->lessons().ShownRowCount(); }

QAccessibleInterface* ChecklistAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  const auto at = static_cast<size_t>(index);
  // Grows the cache to the current shown count and fills the new slots with 0. For example, with 5
  // shown rows and an empty cache, asking for index 2 sizes the cache to 5.
  if (rows_.size() <= at) rows_.resize(static_cast<size_t>(childCount()), 0);
  if (rows_[at] == 0) {
    rows_[at] = QAccessible::registerAccessibleInterface(new ChecklistRowAccessible(view(), index));
  }
  return QAccessible::accessibleInterface(rows_[at]);
}

int ChecklistAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // Only a row interface whose parent is this list has an index; anything else gives -1.
  const auto* row = dynamic_cast<const ChecklistRowAccessible*>(child);
  return row && row->parent() == this ? row->row() : -1;
}

QAccessibleInterface* ChecklistAccessible::childAt(int x, int y) const {
  // x and y are screen coordinates, so they are mapped into the viewport before the hit test.
  const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
  return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* ChecklistAccessible::focusChild() const {
  if (!view()->hasFocus() || !view()->currentIndex().isValid()) return nullptr;
  return child(view()->currentIndex().row());
}

}  // namespace quorlin
