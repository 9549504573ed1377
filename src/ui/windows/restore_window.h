#pragma once

#include <QDialog>
#include <vector>

#include "progress/plan_book.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"

class QPushButton;
class QTreeWidget;

namespace quorlin {

// Lists the store's daily copies (day, plans, lessons done) and puts the chosen one back in place of the
// store. Built anew for each opening and opened modally with exec(): accepted once a copy was restored.
class RestoreWindow final : public QDialog {
  Q_OBJECT

 public:
  static constexpr QSize kClientSize{460, 280};

  RestoreWindow(PlanBook book, Dialogs& dialogs, MainView& view, QWidget* parent = nullptr);

 private:
  void RestoreChosen();

  PlanBook book_;
  Dialogs& dialogs_;
  MainView& view_;
  std::vector<BackupSummary> backups_;
  QTreeWidget* list_ = nullptr;
  QPushButton* restoreButton_ = nullptr;
};

}  // namespace quorlin
