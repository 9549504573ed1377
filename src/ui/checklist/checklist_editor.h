#pragma once

#include <QAbstractItemDelegate>
#include <QObject>
#include <functional>
#include <optional>
#include <string_view>

#include "ui/ports/dialogs.h"

class QMenu;

namespace quorlin {

class LessonListView;

// The checklist's editing keys and their edits of the plan's rows, each one step of the checklist's
// history and one line of the log: F2 (a lesson's or chapter's text, in place), Insert (a lesson after
// the current one), Delete (the current lesson, asking first when it is done; or the chapter), Alt+Up and
// Alt+Down (the current lesson one row), Ctrl+Insert (a chapter before the current lesson).
class ChecklistEditor final : public QObject {
  Q_OBJECT

 public:
  ChecklistEditor(LessonListView& view, Dialogs& dialogs, std::function<void(std::string_view)> log);

  void RenameCurrent();
  void AddLesson();
  void RemoveCurrent();
  void MoveCurrent(bool down);
  void AddChapter();
  // The edits, each with its key, for the checklist's context menu.
  void AddActions(QMenu& menu);

 signals:
  // The context menu's entry for renaming the plan was chosen.
  void PlanRenameWanted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A row whose text is being typed, added just now (an Escape takes it back) or not.
  struct Typing {
    int lesson = -1;  // -1 for a chapter
    size_t chapter = 0;
    bool added = false;
  };

  void EditShownRow(int shownRow, bool added);
  void OnTextTyped(int shownRow, const QString& text);
  void OnEditorClosed(QAbstractItemDelegate::EndEditHint hint);
  void SelectLesson(size_t lesson);

  LessonListView& view_;
  Dialogs& dialogs_;
  std::function<void(std::string_view)> log_;
  std::optional<Typing> typing_;
};

}  // namespace quorlin
