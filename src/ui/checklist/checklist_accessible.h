#pragma once

#include <QAccessibleWidget>
#include <QMetaObject>
#include <vector>

namespace quorlin {

class LessonListView;

// The lesson checklist as a screen reader meets it: a list whose children are its rows, each checkable
// (ChecklistRowAccessible). A row keeps its interface until the rows are replaced, so that an assistive
// tool that holds on to a row keeps meeting the same object.
class ChecklistAccessible final : public QAccessibleWidget {
 public:
  explicit ChecklistAccessible(LessonListView* view);
  ~ChecklistAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

 private:
  LessonListView* view() const;
  void ForgetRows();

  mutable std::vector<QAccessible::Id> rows_;  // 0 where no interface was asked for yet
  QMetaObject::Connection resetConnection_;
  QMetaObject::Connection removeConnection_;
};

}  // namespace quorlin
