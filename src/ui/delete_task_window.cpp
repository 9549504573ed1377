/*
 * Lets the person pick one task from a drop-down list and remove it from the store. The
 * constructor fills the list from the PlanBook behind a placeholder at index 0. Confirm asks for
 * consent with the task's done and total lesson counts, calls Remove, emits Wrote with the
 * removal's notes, and then reports the outcome through Dialogs. Texts are GBK byte strings
 * wrapped in Text, and a successful removal ends the program with code 0.
 */
#include "ui/delete_task_window.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <string>

#include "ui/accessibility.h"
#include "ui/control_style.h"
#include "ui/handlers/store_notes.h"
#include "ui/task_name_model.h"
#include "ui/window_frame.h"

namespace quorlin {
namespace {

// "-请选择要删除的任务-"
constexpr std::string_view kPlaceholder =
    "-\xC7\xEB\xD1\xA1\xD4\xF1\xD2\xAA\xC9\xBE\xB3\xFD\xB5\xC4\xC8\xCE\xCE\xF1-";
// "请先选择要删除的任务"
constexpr std::string_view kChooseFirst =
    "\xC7\xEB\xCF\xC8\xD1\xA1\xD4\xF1\xD2\xAA\xC9\xBE\xB3\xFD\xB5\xC4\xC8\xCE\xCE\xF1";
// "删除成功 请重启软件"
constexpr std::string_view kRemoved =
    "\xC9\xBE\xB3\xFD\xB3\xC9\xB9\xA6 \xC7\xEB\xD6\xD8\xC6\xF4\xC8\xED\xBC\xFE";
// "删除失败 未找到该任务"
constexpr std::string_view kNotFound =
    "\xC9\xBE\xB3\xFD\xCA\xA7\xB0\xDC \xCE\xB4\xD5\xD2\xB5\xBD\xB8\xC3\xC8\xCE\xCE\xF1";
// "删除失败 无法写入配置文件"
constexpr std::string_view kWriteFailed =
    "\xC9\xBE\xB3\xFD\xCA\xA7\xB0\xDC \xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB\xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE";

// "确定删除任务《"
constexpr std::string_view kAskBefore = "\xC8\xB7\xB6\xA8\xC9\xBE\xB3\xFD\xC8\xCE\xCE\xF1\xA1\xB6";
// "》吗？\r\n已完成 "
constexpr std::string_view kAskDone = "\xA1\xB7\xC2\xF0\xA3\xBF\r\n\xD2\xD1\xCD\xEA\xB3\xC9 ";
// " 节。\r\n删除前会在配置文件旁保留一份副本。"
constexpr std::string_view kAskAfter =
    " \xBD\xDA\xA1\xA3\r\n\xC9\xBE\xB3\xFD\xC7\xB0\xBB\xE1\xD4\xDA\xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE"
    "\xC5\xD4\xB1\xA3\xC1\xF4\xD2\xBB\xB7\xDD\xB8\xB1\xB1\xBE\xA1\xA3";
// "删除"
constexpr std::string_view kDelete = "\xC9\xBE\xB3\xFD";

// "配置文件中有" N "个名为《" name "》的任务，已全部删除。"
constexpr std::string_view kManyBefore = "\xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE\xD6\xD0\xD3\xD0";
constexpr std::string_view kManyNamed = "\xB8\xF6\xC3\xFB\xCE\xAA\xA1\xB6";
constexpr std::string_view kManyAfter =
    "\xA1\xB7\xB5\xC4\xC8\xCE\xCE\xF1\xA3\xAC\xD2\xD1\xC8\xAB\xB2\xBF\xC9\xBE\xB3\xFD\xA1\xA3";

}  // namespace

DeleteTaskWindow::DeleteTaskWindow(PlanBook book, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), book_(std::move(book)), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("删除任务"));
  MakeFixedWindow(*this, kClientSize, /*dialog=*/true);

  taskSelector_ = new QComboBox(this);
  // The same string as delete_controls::kTaskSelector, by which the box is looked up.
  taskSelector_->setObjectName(QStringLiteral("组合框1"));
  taskSelector_->setGeometry(32, 40, 152, 20);
  taskSelector_->setEditable(false);
  // With combobox-popup set to 0, the list drops down below the box as a plain list instead of the
  // style's own popup.
  taskSelector_->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  SetColours(*taskSelector_, Qt::black, Qt::white);
  taskNames_ = new TaskNameModel(taskSelector_);
  taskSelector_->setModel(taskNames_);
  // The placeholder takes index 0, so the task names start at index 1, and Confirm rejects index 0
  // as no choice.
  taskNames_->Append({Text(kPlaceholder)});
  NameForScreenReader(*taskSelector_, QStringLiteral("要删除的任务"));

  confirmButton_ = new QPushButton(QStringLiteral("确定"), this);
  confirmButton_->setObjectName(QStringLiteral("按钮1"));
  confirmButton_->setGeometry(208, 40, 64, 24);
  // Enter presses no button.
  confirmButton_->setAutoDefault(false);
  confirmButton_->setDefault(false);

  // The created event: no existence test first, a missing store simply lists no names.
  taskNames_->Append(book_.TaskNames());
  // Starts on the placeholder, so nothing is deleted until a task is picked.
  taskSelector_->setCurrentIndex(0);

  connect(confirmButton_, &QPushButton::clicked, this, &DeleteTaskWindow::Confirm);
  CentreOnScreen(*this);
}

void DeleteTaskWindow::Confirm() {
  const int index = taskSelector_->currentIndex();
  // Both 0, the placeholder, and -1, which the box reports while it has no current item, are
  // refused, as is any index beyond the model's names.
  if (index <= 0 || index >= taskNames_->Count()) {
    dialogs_.ShowMessage(kChooseFirst);
    return;
  }
  const Text task = taskNames_->Name(index);
  const TaskFigures figures = book_.Figures(task);
  // With 3 of 20 lessons done, the question reads 确定删除任务《name》吗？, then 已完成 3/20 节。 on a new line,
  // then the line about the copy.
  const Text question = Text(kAskBefore) + task + Text(kAskDone) + std::to_string(figures.done) + "/" +
                        std::to_string(figures.lessons) + Text(kAskAfter);
  if (!dialogs_.Confirm(question, kDelete)) return;
  const Removal removal = book_.Remove(task);
  // Emitted before the outcome is checked, so the notes reach the window whether or not the
  // removal succeeded.
  emit Wrote(removal.notes);
  switch (removal.outcome) {
    case RemovalOutcome::Removed:
      // When more than one section carried the name, all of them were removed; with 2, the message
      // first says 配置文件中有2个名为《name》的任务，已全部删除。
      if (removal.sections > 1) {
        dialogs_.ShowMessage(Text(kManyBefore) + std::to_string(removal.sections) + Text(kManyNamed) + task +
                             Text(kManyAfter));
      }
      dialogs_.ShowMessage(kRemoved);
      // Reached only after the success message has been shown.
      dialogs_.EndProgram(0);
      return;
    case RemovalOutcome::NotFound:
      dialogs_.ShowMessage(kNotFound);
      return;
    case RemovalOutcome::WriteFailed:
      dialogs_.ShowMessage(kWriteFailed);
      return;
    case RemovalOutcome::Busy:
      // The wording for a busy store comes from store_notes, so it matches the store's other
      // messages.
      dialogs_.ShowMessage(kStoreBusyMessage);
      return;
  }
}

}  // namespace quorlin
