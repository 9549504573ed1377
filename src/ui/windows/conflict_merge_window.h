#pragma once

#include <QDialog>

#include "progress/conflict_copy.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace quorlin {

// "合并冲突副本": shows, before a conflict copy is merged into the store, per plan the lessons ticked on one
// side and not on the other with what the merge makes of them, and the plans only one side has; and
// whether a common daily copy was found or the ticks are simply joined. 合并 (the default button) merges;
// 暂不 or Escape leaves both files as they are.
class ConflictMergeWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit ConflictMergeWindow(const ConflictPreview& preview, QWidget* parent = nullptr);

 private:
  void ListPlans(const StoreMerge& merge);

  QLabel* summary_ = nullptr;
  QListWidget* changes_ = nullptr;
  QPushButton* mergeButton_ = nullptr;
  QPushButton* laterButton_ = nullptr;
};

}  // namespace quorlin
