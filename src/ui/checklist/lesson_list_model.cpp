/*
 * Holds the lessons' texts, their ticks and the chapter outline, and shows them as one flat list
 * in which each chapter's row comes right before its first lesson. ChapterAt, LessonAt,
 * LessonIndex and ChapterIndex convert between shown rows and lesson numbers, and data, flags and
 * setData go through them. A tick change notifies from the chapter's row down, so the chapter's
 * count repaints. Typed text is not stored; it is sent out as TextTyped. SetRows resets everything
 * and unfolds every chapter.
 */
#include "ui/checklist/lesson_list_model.h"

#include <QFont>
#include <QStringList>
#include <algorithm>

#include "ui/gbk_qt.h"

namespace quorlin {
namespace {

// After a lesson's text when it has a link; before a chapter's title, folded or not.
const QString kLinkMark = QStringLiteral("  ↗");
const QString kFoldedMark = QStringLiteral("▶ ");
const QString kUnfoldedMark = QStringLiteral("▼ ");

}  // namespace

QString LinkTip(std::string_view address) { return QStringLiteral("链接：") + QString::fromLatin1(address); }

void LessonListModel::SetRows(LessonRows texts, std::vector<bool> ticked, QSize itemSize,
                              PlanOutline outline) {
  beginResetModel();
  texts_ = std::move(texts);
  ticked_ = std::move(ticked);
  // Ticks are padded or cut to the number of texts; padded lessons start unticked.
  ticked_.resize(texts_.size());
  itemSize_ = itemSize;
  outline_ = std::move(outline);
  // Every chapter starts unfolded with new rows.
  folded_.assign(outline_.chapters.size(), false);
  endResetModel();
}

void LessonListModel::SetTicks(std::vector<bool> ticked) {
  ticked_ = std::move(ticked);
  ticked_.resize(texts_.size());
  // Covers every shown row, chapter rows included.
  if (ShownRowCount() > 0) emit dataChanged(index(0), index(ShownRowCount() - 1), {Qt::CheckStateRole});
}

void LessonListModel::Apply(const TickStep& step, bool undo) {
  // Empty steps, and steps reaching past the ticks, are ignored.
  if (step.before.empty() || step.Last() >= ticked_.size()) return;
  if (undo) {
    Undo(step, ticked_);
  } else {
    Redo(step, ticked_);
  }
  TicksChanged(static_cast<int>(step.first), static_cast<int>(step.Last()));
}

void LessonListModel::TicksChanged(int first, int last) {
  // From the row of the first lesson's chapter, whose count changes with it.
  const std::optional<size_t> chapter = outline_.ChapterOf(first);
  // For example, a chapter 1 starting at lesson 4 has row 5, so ticking lesson 6 notifies rows 5
  // to 8.
  const int from = chapter ? ChapterIndex(*chapter).row() : LessonIndex(first).row();
  emit dataChanged(index(from), LessonIndex(last), {Qt::CheckStateRole});
}

bool LessonListModel::IsTicked(int row) const {
  // Out of range, including -1 for a chapter's row, gives false.
  return row >= 0 && row < RowCount() && ticked_[static_cast<size_t>(row)];
}

// A chapter's row stands before its first lesson: chapter k's row is its first lesson plus k.
std::optional<size_t> LessonListModel::ChapterAt(int shownRow) const {
  const std::vector<Chapter>& chapters = outline_.chapters;
  size_t low = 0, high = chapters.size();
  while (low < high) {
    const size_t middle = (low + high) / 2;
    // Counts the chapters whose row is at or before shownRow. With chapters starting at lessons 0
    // and 3, their rows are 0 and 4. Shown row 4 ends with low 2, and 3+1 equals 4, so it is
    // chapter 1. Shown row 5 gives nullopt.
    if (chapters[middle].firstLesson + static_cast<int>(middle) <= shownRow) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == 0) return std::nullopt;
  const size_t chapter = low - 1;
  if (chapters[chapter].firstLesson + static_cast<int>(chapter) == shownRow) return chapter;
  return std::nullopt;
}

int LessonListModel::LessonAt(int shownRow) const {
  if (shownRow < 0 || shownRow >= ShownRowCount() || ChapterAt(shownRow)) return -1;
  // The chapter rows before it are those of chapters starting at or before the lesson.
  const std::vector<Chapter>& chapters = outline_.chapters;
  size_t low = 0, high = chapters.size();
  while (low < high) {
    const size_t middle = (low + high) / 2;
    // Counts the chapter rows strictly before shownRow. In the same outline, shown row 5 has rows
    // 0 and 4 before it, so low is 2 and the lesson is 3.
    if (chapters[middle].firstLesson + static_cast<int>(middle) < shownRow) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return shownRow - static_cast<int>(low);
}

QModelIndex LessonListModel::LessonIndex(int lesson) const {
  if (lesson < 0 || lesson >= RowCount()) return {};
  const std::optional<size_t> chapter = outline_.ChapterOf(lesson);
  // Lesson 3 in chapter 1 gives row 3 + 1 + 1 = 5.
  return index(lesson + (chapter ? static_cast<int>(*chapter) + 1 : 0));
}

QModelIndex LessonListModel::ChapterIndex(size_t chapter) const {
  if (chapter >= outline_.chapters.size()) return {};
  return index(outline_.chapters[chapter].firstLesson + static_cast<int>(chapter));
}

std::pair<int, int> LessonListModel::ChapterCounts(size_t chapter) const {
  const auto [first, end] = outline_.LessonsOf(chapter, RowCount());
  // Counts the ticks over the chapter's lessons, from first up to end.
  const int done = static_cast<int>(std::count(ticked_.begin() + first, ticked_.begin() + end, true));
  return {done, end - first};
}

void LessonListModel::SetFolded(size_t chapter, bool folded) {
  if (chapter >= folded_.size() || folded_[chapter] == folded) return;
  folded_[chapter] = folded;
  const QModelIndex row = ChapterIndex(chapter);
  // Only the chapter row's mark changes; FoldChanged tells listeners to hide or show its lessons.
  emit dataChanged(row, row, {Qt::DisplayRole});
  emit FoldChanged(chapter);
}

int LessonListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a valid parent has no children.
  return parent.isValid() ? 0 : ShownRowCount();
}

bool LessonListModel::IsRow(const QModelIndex& index) const {
  // Rejects indexes from other models, other columns, or beyond the shown count.
  return index.isValid() && index.model() == this && index.column() == 0 && index.row() < ShownRowCount();
}

QVariant LessonListModel::data(const QModelIndex& index, int role) const {
  if (!IsRow(index)) return {};
  // Every row gets the same size when one is set.
  if (role == Qt::SizeHintRole) return itemSize_.isValid() ? QVariant(itemSize_) : QVariant();
  if (const std::optional<size_t> chapter = ChapterAt(index.row())) return ChapterData(*chapter, role);
  return LessonData(LessonAt(index.row()), role);
}

QVariant LessonListModel::ChapterData(size_t chapter, int role) const {
  switch (role) {
    case Qt::EditRole:
      return FromGbk(outline_.chapters[chapter].title);
    case Qt::DisplayRole: {
      const auto [done, total] = ChapterCounts(chapter);
      return (folded_[chapter] ? kFoldedMark : kUnfoldedMark) + FromGbk(outline_.chapters[chapter].title) +
             QStringLiteral("  %1/%2").arg(done).arg(total);
    }
    case Qt::FontRole: {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    default:
      return {};
  }
}

QVariant LessonListModel::LessonData(int lesson, int role) const {
  const auto row = static_cast<size_t>(lesson);
  switch (role) {
    case Qt::EditRole:
      return FromGbk(texts_[row]);
    case Qt::DisplayRole: {
      const QString text = FromGbk(texts_[row]);
      return outline_.LinkOf(lesson) ? text + kLinkMark : text;
    }
    case Qt::CheckStateRole:
      return ticked_[row] ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole: {
      // The day it was done, then where its link leads.
      QStringList notes;
      // rowNote_ is optional; without it only the link is noted.
      if (rowNote_) notes << rowNote_(lesson);
      if (const std::optional<std::string_view> address = outline_.LinkOf(lesson)) notes << LinkTip(*address);
      // Empty notes are dropped, so the tooltip has no blank lines.
      notes.removeAll(QString());
      return notes.join(u'\n');
    }
    default:
      return {};
  }
}

bool LessonListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (IsRow(index) && role == Qt::EditRole) {
    // The rows change through an edit of the whole plan, which the view makes.
    emit TextTyped(index.row(), value.toString());
    return true;
  }
  if (!IsRow(index) || role != Qt::CheckStateRole) return false;
  const int lesson = LessonAt(index.row());
  // A chapter's row cannot be ticked.
  if (lesson < 0) return false;
  ticked_[static_cast<size_t>(lesson)] = value.toInt() == Qt::Checked;
  TicksChanged(lesson, lesson);
  // The tick is stored first; Toggled then lets listeners record the change.
  emit Toggled(lesson);
  return true;
}

Qt::ItemFlags LessonListModel::flags(const QModelIndex& index) const {
  if (!IsRow(index)) return Qt::NoItemFlags;
  // Editable by F2 alone: the view starts no editing of its own.
  const Qt::ItemFlags flags =
      Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
  // Chapter rows lack the check box flag.
  if (ChapterAt(index.row())) return flags;
  return flags | Qt::ItemIsUserCheckable;
}

}  // namespace quorlin
