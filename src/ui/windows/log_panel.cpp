#include "ui/windows/log_panel.h"

#include <QScrollBar>
#include <QTextCursor>

#include "ui/accessibility/announcement.h"
#include "ui/gbk_qt.h"

namespace quorlin {

LogPanel::LogPanel(std::string_view initialText, QWidget* parent)
    : QPlainTextEdit(parent), log_(initialText) {
  setReadOnly(true);
  // An undo history would only grow with the log.
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setPlainText(FromGbk(log_));
}

void LogPanel::Append(std::string_view message) {
  log_.append(message);
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // insertText turns "\r\n" into one line break.
  const QString text = FromGbk(message);
  cursor.insertText(text);
  ScrollToEnd();
  // Each new line is said as it comes, as a polite live region would.
  Announce(*this, text.simplified());
}

void LogPanel::ScrollToEnd() {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->maximum());
}

}  // namespace quorlin
