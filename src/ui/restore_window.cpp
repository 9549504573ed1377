/*
 * Lists the store's backups in a fixed-size dialog, one row each with its date, plan count and
 * lessons done, and restores the chosen one. The list is read once into backups_ in the
 * constructor. Row i of the tree is backups_[i], which RestoreChosen relies on. A successful
 * restore accepts the dialog; the close button rejects it.
 */
#include "ui/restore_window.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "ui/accessibility.h"
#include "ui/control_style.h"
#include "ui/handlers/backups.h"
#include "ui/window_frame.h"

namespace quorlin {

RestoreWindow::RestoreWindow(PlanBook book, Dialogs& dialogs, MainView& view, QWidget* parent)
    : QDialog(parent), book_(std::move(book)), dialogs_(dialogs), view_(view), backups_(book_.Backups()) {
  setWindowTitle(QStringLiteral("恢复备份"));
  MakeFixedWindow(*this, kClientSize, /*dialog=*/true);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("列表_备份"));
  list_->setGeometry(16, 16, 328, 212);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("计划数"), QStringLiteral("已完成课数")});
  list_->header()->setSectionResizeMode(QHeaderView::Stretch);
  list_->header()->setSectionsMovable(false);
  SetColours(*list_, Qt::black, Qt::white);
  NameForScreenReader(*list_, QStringLiteral("备份"));
  // Rows are added in backups_ order, keeping each tree row's index equal to its backup's index.
  for (const BackupSummary& backup : backups_) {
    auto* item =
        new QTreeWidgetItem(list_, {QString::fromStdString(backup.copy.date), QString::number(backup.plans),
                                    QString::number(backup.lessonsDone)});
    item->setTextAlignment(1, Qt::AlignCenter);
    item->setTextAlignment(2, Qt::AlignCenter);
  }
  // The first backup starts selected, so Restore works without a click first.
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));

  restoreButton_ = new QPushButton(QStringLiteral("恢复"), this);
  restoreButton_->setObjectName(QStringLiteral("按钮_恢复"));
  restoreButton_->setGeometry(168, 240, 80, 28);
  restoreButton_->setAutoDefault(false);
  // With no backups there is nothing to restore, so the button starts disabled.
  restoreButton_->setEnabled(!backups_.empty());
  auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
  closeButton->setObjectName(QStringLiteral("按钮_关闭"));
  closeButton->setGeometry(264, 240, 80, 28);
  closeButton->setAutoDefault(false);

  connect(restoreButton_, &QPushButton::clicked, this, &RestoreWindow::RestoreChosen);
  // Activating a row, by double-click or Enter, restores it just as the button does.
  connect(list_, &QTreeWidget::itemActivated, this, &RestoreWindow::RestoreChosen);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  CentreOnScreen(*this);
}

void RestoreWindow::RestoreChosen() {
  const int row = list_->indexOfTopLevelItem(list_->currentItem());
  // No current item gives -1; that, or a row beyond backups_, does nothing.
  if (row < 0 || static_cast<size_t>(row) >= backups_.size()) return;
  // On a failed restore the dialog stays open so another backup can be chosen.
  if (RestoreBackup(view_, dialogs_, book_, backups_[static_cast<size_t>(row)])) accept();
}

}  // namespace quorlin
