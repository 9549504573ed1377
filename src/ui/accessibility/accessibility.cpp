/*
 * Maps the application's own widget classes, by class name, to accessibility interfaces through a
 * factory that Qt consults when an accessible object is wanted. It also names controls for screen
 * readers and gives combo boxes a hidden buddy label.
 */
#include "ui/accessibility/accessibility.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

#include "ui/checklist/checklist_accessible.h"
#include "ui/checklist/lesson_list_view.h"

namespace quorlin {
namespace {

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  // Returning null leaves the object to Qt's own interfaces, so objects that are not widgets never
  // get a custom one.
  if (!widget) return nullptr;
  if (className == QLatin1String("quorlin::MainWindow"))
    return new QAccessibleWidget(widget, QAccessible::Window);
  if (className == QLatin1String("quorlin::BarChart") ||
      className == QLatin1String("quorlin::ActivityChart")) {
    return new QAccessibleWidget(widget, QAccessible::Chart);
  }
  if (className == QLatin1String("quorlin::LessonListView")) {
    return new ChecklistAccessible(static_cast<LessonListView*>(widget));
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  // The static's initialiser runs only once, so the factory is installed once however often
  // widgets call this.
  static const bool installed = [] {
    QAccessible::installFactory(&MakeInterface);
    return true;
  }();
  (void)installed;
}

void NameForScreenReader(QWidget& control, const QString& name) {
  control.setAccessibleName(name);
  if (!qobject_cast<QComboBox*>(&control) || !control.parentWidget()) return;
  auto* label = new QLabel(name, control.parentWidget());
  label->setObjectName(control.objectName() + QStringLiteral("_名称"));
  label->setBuddy(&control);
  label->hide();
}

}  // namespace quorlin
