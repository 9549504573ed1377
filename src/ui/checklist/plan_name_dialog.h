#pragma once

#include <QDialog>

class QLineEdit;

namespace quorlin {

// "重命名计划": a line with the plan's name, all of it selected. Enter takes the name typed, Escape
// leaves it.
class PlanNameDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit PlanNameDialog(const QString& name, QWidget* parent = nullptr);
  QString Name() const;

 private:
  QLineEdit* name_ = nullptr;
};

}  // namespace quorlin
