/*
 * Builds the fixed-size delete dialog. A combo box's model holds a placeholder at row 0, followed
 * by the store's task names, and a 确定 button runs Confirm. Confirm checks the chosen row and hands
 * that name, the dialogs and the window's own PlanBook to DeleteTask. It then emits Wrote with the
 * notes the write returned.
 */
#include "ui/windows/delete_task_window.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>

#include "ui/accessibility/accessibility.h"
#include "ui/control_names.h"
#include "ui/handlers/delete_task.h"
#include "ui/style/control_style.h"
#include "ui/texts/messages.h"
#include "ui/windows/task_name_model.h"
#include "ui/windows/window_frame.h"

namespace quorlin {

DeleteTaskWindow::DeleteTaskWindow(PlanBook book, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), book_(std::move(book)), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("删除任务"));
  MakeFixedWindow(*this, kClientSize, /*dialog=*/true);

  taskSelector_ = new QComboBox(this);
  taskSelector_->setObjectName(delete_controls::kTaskSelector);
  taskSelector_->setGeometry(32, 40, 152, 20);
  taskSelector_->setEditable(false);
  // combobox-popup: 0 makes the popup a plain scrolling list instead of the style's own popup.
  taskSelector_->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  SetColours(*taskSelector_, Qt::black, Qt::white);
  taskNames_ = new TaskNameModel(taskSelector_);
  taskSelector_->setModel(taskNames_);
  // Row 0 is the placeholder, so the real names start at row 1.
  taskNames_->Append({Text(texts::kDeletePlaceholder)});
  NameForScreenReader(*taskSelector_, QStringLiteral("要删除的任务"));

  confirmButton_ = new QPushButton(QStringLiteral("确定"), this);
  confirmButton_->setObjectName(delete_controls::kConfirmButton);
  confirmButton_->setGeometry(208, 40, 64, 24);
  // Enter presses no button.
  confirmButton_->setAutoDefault(false);
  confirmButton_->setDefault(false);

  // The created event: no existence test first, a missing store simply lists no names.
  taskNames_->Append(book_.TaskNames());
  taskSelector_->setCurrentIndex(0);

  connect(confirmButton_, &QPushButton::clicked, this, &DeleteTaskWindow::Confirm);
  CentreOnScreen(*this);
}

void DeleteTaskWindow::Confirm() {
  const int index = taskSelector_->currentIndex();
  // Row 0 (the placeholder) or no row at all (-1) asks the user to choose first. For example, with
  // three tasks Count() is 4, so the valid rows are 1 to 3.
  if (index <= 0 || index >= taskNames_->Count()) {
    dialogs_.ShowMessage(texts::kChooseFirst);
    return;
  }
  emit Wrote(DeleteTask(dialogs_, book_, taskNames_->Name(index)).notes);
}

}  // namespace quorlin
