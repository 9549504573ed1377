/*
 * Turns the checklist's keys and context-menu entries into edits of the plan's rows. Each edit
 * goes through the view's EditRows as one step and is followed by one log line. Renaming and
 * adding open the view's in-place editor, and typing_ records which row is being typed and whether
 * it was just added. When the editor closes, an Escape on an added row drops that step. Otherwise
 * the model's TextTyped arrives queued, and OnTextTyped applies the text, folding it into the add
 * step when the row is new.
 */
#include "ui/checklist/checklist_editor.h"

#include <QKeyEvent>
#include <QMenu>

#include "progress/lesson_text.h"
#include "progress/plan_edits.h"
#include "ui/checklist/edit_log.h"
#include "ui/checklist/lesson_list_view.h"
#include "ui/gbk_qt.h"
#include "ui/texts/messages.h"

namespace quorlin {

ChecklistEditor::ChecklistEditor(LessonListView& view, Dialogs& dialogs,
                                 std::function<void(std::string_view)> log)
    : QObject(&view), view_(view), dialogs_(dialogs), log_(std::move(log)) {
  // The filter sees the view's keys before the view handles them.
  view_.installEventFilter(this);
  // Once the editor is closed: the edit replaces the rows under it.
  connect(&view_.lessons(), &LessonListModel::TextTyped, this, &ChecklistEditor::OnTextTyped,
          Qt::QueuedConnection);
  connect(view_.itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) { OnEditorClosed(hint); });
}

bool ChecklistEditor::eventFilter(QObject* watched, QEvent* event) {
  // While a text is typed, the keys are the editor's: it has the focus.
  if (watched != &view_ || event->type() != QEvent::KeyPress || !view_.hasFocus())
    return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // The keypad flag is dropped so that Insert, Delete and the arrows on the number pad match the
  // same combinations as the main keys.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  const QKeyCombination combination(modifiers, Qt::Key(key->key()));
  if (combination == QKeyCombination(Qt::Key_F2)) {
    RenameCurrent();
  } else if (combination == QKeyCombination(Qt::Key_Insert)) {
    AddLesson();
  } else if (combination == QKeyCombination(Qt::CTRL | Qt::Key_Insert)) {
    AddChapter();
  } else if (combination == QKeyCombination(Qt::Key_Delete)) {
    RemoveCurrent();
  } else if (combination == QKeyCombination(Qt::ALT | Qt::Key_Up) ||
             combination == QKeyCombination(Qt::ALT | Qt::Key_Down)) {
    // Both Alt combinations land here; the key alone says which way the lesson moves.
    MoveCurrent(key->key() == Qt::Key_Down);
  } else {
    return QObject::eventFilter(watched, event);
  }
  // A matched key is consumed, so the view does not act on it as well.
  return true;
}

void ChecklistEditor::AddActions(QMenu& menu) {
  // A separator is added only when the menu already holds entries.
  if (!menu.isEmpty()) menu.addSeparator();
  menu.addAction(QStringLiteral("重命名\tF2"), this, &ChecklistEditor::RenameCurrent);
  menu.addAction(QStringLiteral("添加课程\tInsert"), this, &ChecklistEditor::AddLesson);
  menu.addAction(QStringLiteral("删除\tDelete"), this, &ChecklistEditor::RemoveCurrent);
  menu.addAction(QStringLiteral("上移\tAlt+Up"), this, [this] { MoveCurrent(false); });
  menu.addAction(QStringLiteral("下移\tAlt+Down"), this, [this] { MoveCurrent(true); });
  menu.addAction(QStringLiteral("添加章节\tCtrl+Insert"), this, &ChecklistEditor::AddChapter);
  menu.addAction(QStringLiteral("重命名计划…\tShift+F2"), this, [this] { emit PlanRenameWanted(); });
}

void ChecklistEditor::RenameCurrent() { EditShownRow(view_.currentIndex().row(), /*added=*/false); }

void ChecklistEditor::AddLesson() {
  // After the current lesson; on a chapter's row, as the chapter's first lesson; else at the end.
  const int current = view_.CurrentLesson();
  const std::optional<size_t> chapter = view_.lessons().ChapterAt(view_.currentIndex().row());
  // The end is the default. With current lesson 3, at becomes 4. On the row of a chapter whose
  // first lesson is 6, at becomes 6.
  size_t at = view_.lessons().Texts().size();
  if (current >= 0)
    at = static_cast<size_t>(current) + 1;
  else if (chapter)
    at = static_cast<size_t>(view_.lessons().Outline().chapters[*chapter].firstLesson);
  const bool added = view_.EditRows([&](Plan& rows) {
    if (!InsertLesson(rows, at)) return false;
    // The first lesson of a chapter stays in it.
    if (chapter && current < 0) rows.outline.chapters[*chapter].firstLesson = static_cast<int>(at);
    return true;
  });
  // Only an insert that went through selects the new row and opens its editor.
  if (!added) return;
  SelectLesson(at);
  // Passing added=true lets an Escape take the insertion back.
  EditShownRow(view_.currentIndex().row(), /*added=*/true);
}

void ChecklistEditor::AddChapter() {
  const int current = view_.CurrentLesson();
  // Needs a current lesson; on a chapter's row, or with no row, nothing happens.
  if (current < 0) return;
  const size_t row = static_cast<size_t>(current);
  if (!view_.EditRows([&](Plan& rows) { return quorlin::AddChapter(rows, row); })) return;
  // The new chapter is the one that now holds the current lesson, so its row becomes current and
  // is typed into.
  const std::optional<size_t> chapter = view_.lessons().Outline().ChapterOf(current);
  view_.setCurrentIndex(view_.lessons().ChapterIndex(*chapter));
  EditShownRow(view_.currentIndex().row(), /*added=*/true);
}

void ChecklistEditor::RemoveCurrent() {
  const int shownRow = view_.currentIndex().row();
  if (const std::optional<size_t> chapter = view_.lessons().ChapterAt(shownRow)) {
    // The title is copied before the edit because the chapter is gone afterwards and the log line
    // still needs it.
    const Text title = view_.lessons().Outline().chapters[*chapter].title;
    if (view_.EditRows([&](Plan& rows) { return RemoveChapter(rows, *chapter); }))
      log_(ChapterRemovedLine(title));
    return;
  }
  const int lesson = view_.CurrentLesson();
  if (lesson < 0) return;
  // Declining the confirmation leaves the ticked lesson in place.
  if (view_.lessons().IsTicked(lesson) &&
      !dialogs_.ConfirmLoss(texts::kRemoveDoneLesson, texts::kRemoveLabel))
    return;
  const size_t row = static_cast<size_t>(lesson);
  // The text is copied before removal for the log line.
  const Text text(view_.lessons().RowText(lesson));
  if (!view_.EditRows([&](Plan& rows) { return RemoveLesson(rows, row); })) return;
  log_(LessonRemovedLine(row, text));
  // Selects the lesson that took its place, or the new last one. For example, removing row 4 of 5
  // leaves 4 rows and selects row 3.
  if (view_.lessons().RowCount() > 0) SelectLesson(std::min<size_t>(row, view_.lessons().RowCount() - 1));
}

void ChecklistEditor::MoveCurrent(bool down) {
  const int lesson = view_.CurrentLesson();
  if (lesson < 0) return;
  const size_t row = static_cast<size_t>(lesson);
  // The chapters are copied so they can be compared after the move.
  const std::vector<Chapter> chaptersBefore = view_.lessons().Outline().chapters;
  if (!view_.EditRows([&](Plan& rows) { return MoveLesson(rows, row, down); })) return;
  // Past a chapter's row the lesson keeps its number.
  const bool swapped = view_.lessons().Outline().chapters == chaptersBefore;
  // If the chapters are unchanged, the lesson swapped with a neighbour: row 2 moved down is now
  // row 3. If a chapter boundary moved instead, it stays at row 2.
  const size_t now = swapped ? (down ? row + 1 : row - 1) : row;
  SelectLesson(now);
  log_(LessonMovedLine(row, down));
}

void ChecklistEditor::EditShownRow(int shownRow, bool added) {
  const QModelIndex index = view_.lessons().index(shownRow);
  if (!index.isValid()) return;
  Typing typing;
  typing.lesson = view_.lessons().LessonAt(shownRow);
  typing.chapter = view_.lessons().ChapterAt(shownRow).value_or(0);
  typing.added = added;
  // Set before edit() opens the editor, so both OnEditorClosed and the queued OnTextTyped find it.
  typing_ = typing;
  view_.setCurrentIndex(index);
  view_.edit(index);
}

void ChecklistEditor::OnTextTyped(int shownRow, const QString& text) {
  if (!typing_) return;
  // Copied and cleared first, so a later TextTyped without a new edit is ignored.
  const Typing typing = *typing_;
  typing_.reset();
  const Text typed = LessonTextOf(ToGbk(text));
  const int lesson = view_.lessons().LessonAt(shownRow);
  if (lesson >= 0) {
    const size_t row = static_cast<size_t>(lesson);
    if (typing.added) {
      // The text joins the step that added the lesson: one Ctrl+Z takes back both.
      const Plan added = view_.Rows();
      view_.DropLastEdit();
      view_.EditRows([&](Plan& rows) {
        rows = added;
        RenameLesson(rows, row, typed);
        return true;
      });
      log_(LessonAddedLine(row) + typed);
    } else if (view_.EditRows([&](Plan& rows) { return RenameLesson(rows, row, typed); })) {
      log_(LessonRenamedLine(row, typed));
    }
    // Keeps the renamed or added lesson selected after the rows are replaced.
    SelectLesson(row);
    return;
  }
  // Not a lesson, so only a chapter's row is left; otherwise nothing is done.
  const std::optional<size_t> chapter = view_.lessons().ChapterAt(shownRow);
  if (!chapter) return;
  if (typing.added) {
    // Merges the title into the chapter's add step, as for an added lesson.
    const Plan added = view_.Rows();
    view_.DropLastEdit();
    view_.EditRows([&](Plan& rows) {
      rows = added;
      RenameChapter(rows, *chapter, typed);
      return true;
    });
    log_(ChapterAddedLine(typed));
  } else if (view_.EditRows([&](Plan& rows) { return RenameChapter(rows, *chapter, typed); })) {
    log_(ChapterRenamedLine(typed));
  }
}

void ChecklistEditor::OnEditorClosed(QAbstractItemDelegate::EndEditHint hint) {
  // Escape on a row added just now takes it back; a text typed comes after this, queued.
  if (!typing_ || hint != QAbstractItemDelegate::RevertModelCache) return;
  // Only an added row's step is dropped; a rename that was abandoned has made no step yet.
  if (typing_->added) view_.DropLastEdit();
  typing_.reset();
}

void ChecklistEditor::SelectLesson(size_t lesson) {
  view_.setCurrentIndex(view_.lessons().LessonIndex(static_cast<int>(lesson)));
}

}  // namespace quorlin
