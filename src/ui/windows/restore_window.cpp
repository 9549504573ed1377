/*
 * Builds a dialog that restores one backup. The constructor reads the book's backup summaries once
 * into backups_ and makes one list row for each summary, in the same order. RestoreChosen turns
 * the current row back into an index into that vector and passes the summary to RestoreBackup. The
 * dialog is accepted only when that call reports success, so exec() tells the caller whether a
 * copy was put back.
 */
#include "ui/windows/restore_window.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "ui/accessibility/accessibility.h"
#include "ui/control_names.h"
#include "ui/gbk_qt.h"
#include "ui/handlers/backups.h"
#include "ui/style/control_style.h"
#include "ui/windows/window_frame.h"

namespace quorlin {

// Members initialise in the order they are declared, and book_ comes before backups_, so Backups()
// is called on the moved-into book_ and not on the moved-from parameter.
RestoreWindow::RestoreWindow(PlanBook book, Dialogs& dialogs, MainView& view, QWidget* parent)
    : QDialog(parent), book_(std::move(book)), dialogs_(dialogs), view_(view), backups_(book_.Backups()) {
  setWindowTitle(QStringLiteral("恢复备份"));
  MakeFixedWindow(*this, kClientSize, /*dialog=*/true);

  list_ = new QTreeWidget(this);
  list_->setObjectName(restore_controls::kBackupList);
  list_->setGeometry(16, 16, 428, 212);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHeaderLabels({QStringLiteral("时间"), QStringLiteral("计划数"), QStringLiteral("已完成课数"),
                          QStringLiteral("内容")});
  list_->header()->setStretchLastSection(true);
  for (const auto& [column, width] : {std::pair{0, 140}, {1, 48}, {2, 68}})
    list_->setColumnWidth(column, width);
  list_->header()->setSectionsMovable(false);
  SetColours(*list_, Qt::black, Qt::white);
  NameForScreenReader(*list_, QStringLiteral("备份"));
  // Rows are created in the order of backups_, so row n always stands for backups_[n], which
  // RestoreChosen depends on.
  for (const BackupSummary& backup : backups_) {
    // Each copy with its time to the second, so that copies of one day stay apart.
    auto* item = new QTreeWidgetItem(
        list_, {FromGbk(CopyTimeText(backup.copy)), QString::number(backup.plans),
                QString::number(backup.lessonsDone), FromGbk(CopyKindText(backup.copy.kind))});
    item->setTextAlignment(1, Qt::AlignCenter);
    item->setTextAlignment(2, Qt::AlignCenter);
  }
  // Selecting the first row lets Restore act at once without a click in the list; with no backups
  // nothing is selected and the button below starts disabled.
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));

  restoreButton_ = new QPushButton(QStringLiteral("恢复"), this);
  restoreButton_->setObjectName(restore_controls::kRestoreButton);
  restoreButton_->setGeometry(268, 240, 80, 28);
  // With autoDefault off, neither button becomes the dialog's default, so Enter does not press one
  // of them.
  restoreButton_->setAutoDefault(false);
  restoreButton_->setEnabled(!backups_.empty());
  auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
  closeButton->setObjectName(restore_controls::kCloseButton);
  closeButton->setGeometry(364, 240, 80, 28);
  closeButton->setAutoDefault(false);

  connect(restoreButton_, &QPushButton::clicked, this, &RestoreWindow::RestoreChosen);
  // Activating a row, by double-click or whatever the platform counts as activation, restores it
  // just as the button does.
  connect(list_, &QTreeWidget::itemActivated, this, &RestoreWindow::RestoreChosen);
  // Closing rejects, so exec() reports that nothing was restored.
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  CentreOnScreen(*this);
}

void RestoreWindow::RestoreChosen() {
  // indexOfTopLevelItem gives -1 when there is no current item, as in an empty list; the bounds
  // check turns that, and any row beyond backups_, into a no-op.
  const int row = list_->indexOfTopLevelItem(list_->currentItem());
  if (row < 0 || static_cast<size_t>(row) >= backups_.size()) return;
  // When RestoreBackup returns false the dialog stays open, so another copy can be chosen or the
  // dialog closed.
  if (RestoreBackup(view_, dialogs_, book_, backups_[static_cast<size_t>(row)])) accept();
}

}  // namespace quorlin
