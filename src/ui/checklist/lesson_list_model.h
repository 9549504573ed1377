#pragma once

#include <QAbstractListModel>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

#include "progress/lesson_rows.h"
#include "progress/plan_outline.h"
#include "progress/tick_history.h"
#include "store/text/text.h"

namespace quorlin {

// The checklist's rows: GBK texts with a tick each, and a row before each chapter's lessons with its title
// and how many of them are done. Texts are decoded only when a row is shown, and every row reports the
// same size hint so that a view with uniform item sizes fits the widest text.
//
// Lessons are counted from 0 without the chapter rows (RowCount, IsTicked, Ticks, RowText); the model's
// indexes are the rows shown, chapter rows included (ShownRowCount, LessonAt, LessonIndex).
class LessonListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Replaces every row at once; missing ticks are unticked. Every chapter starts unfolded.
  void SetRows(LessonRows texts, std::vector<bool> ticked, QSize itemSize, PlanOutline outline = {});

  // Replaces the ticks of the rows shown; missing ticks are unticked.
  void SetTicks(std::vector<bool> ticked);

  // What a row's tooltip (and its description for a screen reader) adds to its text: for a ticked row,
  // the day it was done. Asked only when shown.
  void SetRowNote(std::function<QString(int row)> note) { rowNote_ = std::move(note); }

  // Makes a recorded tick change again, or takes it back.
  void Apply(const TickStep& step, bool undo);

  int RowCount() const { return static_cast<int>(texts_.size()); }
  bool IsTicked(int row) const;
  const std::vector<bool>& Ticks() const { return ticked_; }
  std::string_view RowText(int row) const { return texts_.at(static_cast<size_t>(row)); }
  const LessonRows& Texts() const { return texts_; }
  const PlanOutline& Outline() const { return outline_; }

  // The rows shown: the lessons and the chapter rows.
  int ShownRowCount() const { return RowCount() + static_cast<int>(outline_.chapters.size()); }
  // The lesson a shown row is, or -1 for a chapter row (and a row that is none).
  int LessonAt(int shownRow) const;
  // The chapter whose row a shown row is.
  std::optional<size_t> ChapterAt(int shownRow) const;
  QModelIndex LessonIndex(int lesson) const;
  QModelIndex ChapterIndex(size_t chapter) const;

  // A chapter's lessons done and in all.
  std::pair<int, int> ChapterCounts(size_t chapter) const;
  bool IsFolded(size_t chapter) const { return folded_.at(chapter); }
  void SetFolded(size_t chapter, bool folded);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // The person toggled a lesson's check box (the tick is already changed).
  void Toggled(int lesson);
  // A chapter was folded or unfolded.
  void FoldChanged(size_t chapter);
  // The person typed a new text for a shown row (a lesson's or a chapter's); nothing is changed yet.
  void TextTyped(int shownRow, const QString& text);

 private:
  bool IsRow(const QModelIndex& index) const;
  QVariant ChapterData(size_t chapter, int role) const;
  QVariant LessonData(int lesson, int role) const;
  // Tells the views that lessons first..last changed their ticks, with their chapters' rows.
  void TicksChanged(int first, int last);

  LessonRows texts_;
  std::vector<bool> ticked_;
  QSize itemSize_;
  std::function<QString(int row)> rowNote_;
  PlanOutline outline_;
  std::vector<bool> folded_;  // by chapter
};

// A lesson's tooltip part that tells where its link leads.
QString LinkTip(std::string_view address);

}  // namespace quorlin
