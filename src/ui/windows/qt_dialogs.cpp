/*
 * Carries out QtDialogs' questions to the user with Qt widgets. Message boxes are set up by
 * SetUpBox. The plan-name, plan-update and conflict-merge dialogs run with exec. Files are picked
 * through QFileDialog, addresses open through QDesktopServices, and EndProgram ends the process.
 * Text comes in GBK-encoded and is decoded with FromGbk. Each method returns its answer only after
 * its dialog has closed.
 */
#include "ui/windows/qt_dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "store/text/text_encoding.h"
#include "ui/checklist/plan_name_dialog.h"
#include "ui/control_names.h"
#include "ui/gbk_qt.h"
#include "ui/native_path.h"
#include "ui/windows/conflict_merge_window.h"
#include "ui/windows/file_dialog.h"
#include "ui/windows/plan_update_window.h"

namespace quorlin {

namespace {

// A message box with the caption "信息：", no icon, modal to the whole application, and the text as plain
// text: task names come from files, never read them as markup.
void SetUpBox(QMessageBox& box, std::string_view text) {
  QString shown = FromGbk(text);
  // Windows line ends are turned into single newlines before the text is shown.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(QStringLiteral("信息："));
  box.setText(shown);
  box.setTextFormat(Qt::PlainText);
  // The boxes are made without a parent, so application modality is what blocks the other windows
  // while one is open.
  box.setWindowModality(Qt::ApplicationModal);
}

}  // namespace

void QtDialogs::ShowMessage(std::string_view text) {
  QMessageBox box;
  SetUpBox(box, text);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

// Only a click on save or discard gives those answers; Escape, the escape button, ends in Cancel.
SaveAnswer QtDialogs::AskToSave(std::string_view text) {
  QMessageBox box;
  SetUpBox(box, text);
  QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
  save->setObjectName(dialog_controls::kSaveButton);
  discard->setObjectName(dialog_controls::kDiscardButton);
  cancel->setObjectName(dialog_controls::kCancelButton);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveAnswer::Save;
  if (box.clickedButton() == discard) return SaveAnswer::Discard;
  return SaveAnswer::Cancel;
}

bool QtDialogs::Confirm(std::string_view text, std::string_view confirmLabel) {
  return Ask(text, confirmLabel, /*cancelFirst=*/false);
}

bool QtDialogs::ConfirmLoss(std::string_view text, std::string_view confirmLabel) {
  // Unlike Confirm, ConfirmLoss makes cancel the default button, so pressing Enter does not go
  // ahead with a loss.
  return Ask(text, confirmLabel, /*cancelFirst=*/true);
}

std::optional<PlanNameAnswer> QtDialogs::AskPlanName(std::string_view name) {
  PlanNameDialog dialog(FromGbk(name));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString typed = dialog.Name();
  std::u32string unkept;
  // The typed name is encoded back to kTextCodePage. Characters that the code page cannot hold are
  // collected in unkept, and keepable is true only when there are none.
  PlanNameAnswer answer{EncodeFromUtf16(typed.toStdU16String(), kTextCodePage, &unkept)};
  answer.keepable = unkept.empty();
  return answer;
}

bool QtDialogs::Ask(std::string_view text, std::string_view confirmLabel, bool cancelFirst) {
  QMessageBox box;
  SetUpBox(box, text);
  QPushButton* confirm = box.addButton(FromGbk(confirmLabel), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
  confirm->setObjectName(dialog_controls::kConfirmButton);
  cancel->setObjectName(dialog_controls::kCancelButton);
  box.setDefaultButton(cancelFirst ? cancel : confirm);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == confirm;
}

bool QtDialogs::ConfirmPlanUpdate(std::string_view task, const PlanUpdatePreview& preview) {
  PlanUpdateWindow window(task, preview);
  return window.exec() == QDialog::Accepted;
}

bool QtDialogs::ConfirmConflictMerge(const ConflictPreview& preview) {
  ConflictMergeWindow window(preview);
  return window.exec() == QDialog::Accepted;
}

bool QtDialogs::OpenFile(std::filesystem::path& fileName) {
  // Opens in the folder of the file chosen last with no name filled in, so that a name typed or pasted
  // is the whole name.
  std::error_code error;
  // The error_code overload makes a missing or unreadable path count as not a folder instead of
  // throwing; its parent folder is then used.
  const std::filesystem::path folder =
      std::filesystem::is_directory(fileName, error) ? fileName : fileName.parent_path();
  QFileDialog dialog(nullptr, QString(), QStringFromPath(folder),
                     QStringLiteral("计划文件 (*.txt *.md);;所有文件 (*)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  PrepareFileDialog(dialog);
  // When the user cancels or chooses nothing, the method returns false and leaves fileName as it
  // was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const QString chosen = dialog.selectedFiles().front();
  if (chosen.isEmpty()) return false;
  fileName = PathFromQString(chosen);
  return true;
}

bool QtDialogs::SaveFile(std::filesystem::path& fileName) {
  const QString markdown = QStringLiteral("Markdown (*.md)");
  const QString csv = QStringLiteral("CSV (*.csv)");
  QFileDialog dialog(nullptr, QStringLiteral("导出进度"), QStringFromPath(fileName),
                     markdown + QStringLiteral(";;") + csv);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The filter is preselected from the current name: a ".csv" extension picks CSV, and anything
  // else picks Markdown.
  dialog.selectNameFilter(fileName.extension() == ".csv" ? csv : markdown);
  PrepareFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  QString chosen = dialog.selectedFiles().front();
  if (chosen.isEmpty()) return false;
  // A name without an extension takes that of the chosen filter.
  if (QFileInfo(chosen).suffix().isEmpty())
    chosen += dialog.selectedNameFilter().startsWith(QStringLiteral("CSV")) ? ".csv" : ".md";
  fileName = PathFromQString(chosen);
  return true;
}

bool QtDialogs::OpenAddress(std::string_view address) {
  // In StrictMode the address must already be a validly encoded URL; an invalid one returns false
  // without anything being opened.
  const QUrl url =
      QUrl::fromEncoded(QByteArray(address.data(), static_cast<qsizetype>(address.size())), QUrl::StrictMode);
  return url.isValid() && QDesktopServices::openUrl(url);
}

void QtDialogs::EndProgram(int exitCode) {
  // The store's writes are complete and renamed into place before they return, so nothing is lost by
  // skipping Qt's shutdown; what matters is that no further handler runs.
  std::fflush(nullptr);
  // _Exit skips atexit handlers and static destructors, so C stdio buffers are flushed by hand
  // just before it.
  std::_Exit(exitCode);
}

}  // namespace quorlin
