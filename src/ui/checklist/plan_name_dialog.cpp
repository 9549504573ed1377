/*
 * Asks for a new plan name: the dialog opens with the current name in a single line and reads it
 * back through Name() once it has been run.
 */
#include "ui/checklist/plan_name_dialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/control_names.h"

namespace quorlin {

PlanNameDialog::PlanNameDialog(const QString& name, QWidget* parent) : QDialog(parent) {
  setObjectName(plan_name_controls::kWindow);
  setWindowTitle(QStringLiteral("重命名计划"));
  name_ = new QLineEdit(name, this);
  name_->setObjectName(plan_name_controls::kName);
  // The whole name is selected, so typing at once replaces it instead of adding to it.
  name_->selectAll();
  auto* buttons = new QDialogButtonBox(this);
  // As the default button, it is pressed by Enter in the line.
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(name_);
  layout->addWidget(buttons);
  resize(320, sizeHint().height());
}

// Reads the line as it stands, so it also holds the typed text after Escape; only the dialog's
// result tells whether the name was taken.
QString PlanNameDialog::Name() const { return name_->text(); }

}  // namespace quorlin
