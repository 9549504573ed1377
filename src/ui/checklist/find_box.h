#pragma once

#include <QLineEdit>

namespace quorlin {

// A one-line box for finding a lesson: Enter asks for the next match, Escape closes the box (and only
// the box, not the window under it).
class FindBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit FindBox(QWidget* parent = nullptr);

  // Shows the box with its text selected, ready to type over.
  void Open();

 signals:
  void NextWanted();
  void Closed();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quorlin
