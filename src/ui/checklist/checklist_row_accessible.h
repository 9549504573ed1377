#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

namespace quorlin {

class LessonListView;

// One row of the lesson checklist as a screen reader meets it: a check box named by its lesson, checked
// while ticked; its Toggle action ticks or unticks it as a click on it does. Its role rather than its
// checkable state says that it can be ticked, since not every bridge to the screen readers passes that
// state on.
class ChecklistRowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ChecklistRowAccessible(LessonListView* view, int row);

  int row() const { return row_; }

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

 private:
  QPointer<LessonListView> view_;
  int row_;
};

}  // namespace quorlin
