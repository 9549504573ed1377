#pragma once

#include <QListView>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "progress/plan.h"
#include "store/text/text.h"
#include "ui/checklist/lesson_list_model.h"

namespace quorlin {

// The lesson checklist: check boxes laid out top to bottom in columns with a horizontal scroll bar,
// single selection, no editing. Click and space toggle a tick; with Shift they tick or untick every row
// from the one toggled last. Tick changes since the rows were shown or saved can be undone and redone.
// A text too long for the list's width is cut off with "…" and shown whole in its tooltip. A plan's
// chapters have a row each before their lessons, which Left and Right (or a click on its mark) fold and
// unfold; a chapter row is no lesson and has no tick.
class LessonListView : public QListView {
  Q_OBJECT

 public:
  explicit LessonListView(QWidget* parent = nullptr);

  void ShowRows(LessonRows texts, std::vector<bool> ticked, PlanOutline outline = {});
  LessonListModel& lessons() { return model_; }
  const LessonListModel& lessons() const { return model_; }

  // Selects the lesson's row and scrolls it into the middle of the view.
  void ShowRow(size_t row);
  // The lesson selected, or -1 when none is (or a chapter row is).
  int CurrentLesson() const;

  // With `hide`, ticked rows are not shown; a row ticked meanwhile goes, one unticked comes back.
  void HideDone(bool hide);
  bool HidesDone() const { return hideDone_; }

  // Keeps a band of this height free above the rows, for a box over the list that hides no row.
  void SetTopBand(int height);

  // Ticks the row and gives it the day it was done, in one step that Ctrl+Z takes back like a tick.
  void GiveDoneDay(size_t row, Day day);
  // The days given since the rows were shown or saved, by row.
  const GivenDays& GivenDoneDays() const { return givenDays_; }
  bool HasGivenDays() const;

  void UndoTicks();
  void RedoTicks();
  // The ticks shown are now the saved ones: nothing before them is taken back.
  void ForgetTickHistory();

  // The rows as a plan: texts, ticks, chapters and links, the rows they were loaded as and (as doneOn)
  // the days given them.
  Plan Rows() const;
  // Applies `edit` to the rows; when it changed them, the edit joins the ticks' history, in order, and
  // Ctrl+Z takes it back like a tick.
  bool EditRows(const std::function<bool(Plan&)>& edit);
  // Takes back the last edit and forgets it (a lesson added and left empty).
  void DropLastEdit();
  // True while edits made since the rows were shown or saved are not taken back.
  bool HasEdits() const { return editsMade_ > 0; }

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The size every cell gets: that of the row whose text is widest in the current font.
  QSize ItemSizeFor(const LessonRows& texts);
  float MeasureAdvance(std::string_view character);
  void OnToggled(int row);
  // Hides or shows the rows first..last (rows shown, chapter rows included) as they should be.
  void UpdateHiddenRows(int first, int last);
  bool IsHiddenRow(int row) const;
  // Tells screen readers of the rows whose tick changed, so the new state is spoken.
  void TellOfTicks(int first, int last);

  // Shows the rows of an edit, keeping the history.
  void ShowEditedRows(const Plan& rows);

  LessonListModel model_;
  std::vector<std::optional<size_t>> loadedRows_;
  int editsMade_ = 0;
  // Advance widths in the current font, by one-byte code (below 0x100) or double-byte code.
  std::vector<float> advances_;
  TickHistory history_;
  GivenDays givenDays_;
  std::optional<size_t> lastToggled_;
  bool extending_ = false;  // inside a key or mouse event with Shift held
  bool hideDone_ = false;
};

}  // namespace quorlin
