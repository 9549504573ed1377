#pragma once

#include <QDialog>

#include "progress/plan_book.h"

class QLabel;
class QListView;
class QPushButton;

namespace quorlin {

// Shows, before a task is updated from an edited plan, which lessons are kept, which are new and which go,
// marking the lessons that go although they were done, and how many chapters and links change. 更新 (the
// default button) updates the task; 取消 or Escape leaves it as it is.
class PlanUpdateWindow final : public QDialog {
  Q_OBJECT

 public:
  PlanUpdateWindow(std::string_view task, const PlanUpdatePreview& preview, QWidget* parent = nullptr);

 private:
  QLabel* summary_ = nullptr;
  QLabel* outlineChanges_ = nullptr;  // hidden when the chapters and links stay as they are
  QListView* lessons_ = nullptr;
  QPushButton* updateButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace quorlin
