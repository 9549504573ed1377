#include "ui/delete_task_window.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <string>

#include "ui/accessibility.h"
#include "ui/control_style.h"
#include "ui/handlers/store_notes.h"
#include "ui/task_name_model.h"
#include "ui/texts/messages.h"
#include "ui/window_frame.h"

namespace quorlin {
DeleteTaskWindow::DeleteTaskWindow(PlanBook book, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), book_(std::move(book)), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("删除任务"));
  MakeFixedWindow(*this, kClientSize, /*dialog=*/true);

  taskSelector_ = new QComboBox(this);
  taskSelector_->setObjectName(QStringLiteral("组合框1"));
  taskSelector_->setGeometry(32, 40, 152, 20);
  taskSelector_->setEditable(false);
  taskSelector_->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  SetColours(*taskSelector_, Qt::black, Qt::white);
  taskNames_ = new TaskNameModel(taskSelector_);
  taskSelector_->setModel(taskNames_);
  taskNames_->Append({Text(texts::kDeletePlaceholder)});
  NameForScreenReader(*taskSelector_, QStringLiteral("要删除的任务"));

  confirmButton_ = new QPushButton(QStringLiteral("确定"), this);
  confirmButton_->setObjectName(QStringLiteral("按钮1"));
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
  if (index <= 0 || index >= taskNames_->Count()) {
    dialogs_.ShowMessage(texts::kChooseFirst);
    return;
  }
  const Text task = taskNames_->Name(index);
  const TaskFigures figures = book_.Figures(task);
  const Text question = Text(texts::kDeleteAskBefore) + task + Text(texts::kDeleteAskDone) +
                        std::to_string(figures.done) + "/" + std::to_string(figures.lessons) +
                        Text(texts::kDeleteAskAfter);
  if (!dialogs_.Confirm(question, texts::kDeleteButton)) return;
  const Removal removal = book_.Remove(task);
  switch (removal.outcome) {
    case RemovalOutcome::Removed:
      if (removal.sections > 1) {
        dialogs_.ShowMessage(Text(texts::kManyBefore) + std::to_string(removal.sections) +
                             Text(texts::kManyNamed) + task + Text(texts::kManyAfter));
      }
      dialogs_.ShowMessage(texts::kDeleted);
      dialogs_.EndProgram(0);
      return;
    case RemovalOutcome::NotFound:
      dialogs_.ShowMessage(texts::kDeleteNotFound);
      return;
    case RemovalOutcome::WriteFailed:
      dialogs_.ShowMessage(texts::kDeleteWriteFailed);
      return;
    case RemovalOutcome::Busy:
      dialogs_.ShowMessage(texts::kStoreBusyMessage);
      return;
  }
}

}  // namespace quorlin
