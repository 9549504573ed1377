#include "ui/checklist/lesson_list_view.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "ui/accessibility/accessibility.h"
#include "ui/checklist/elided_tip_delegate.h"
#include "ui/gbk_qt.h"

namespace quorlin {
namespace {

constexpr float kUnknown = -1;
// A change of more rows than this (every row at once) is told for the current row only.
constexpr int kMostRowsTold = 64;

}  // namespace

LessonListView::LessonListView(QWidget* parent) : QListView(parent), model_(this) {
  InstallAccessibleInterfaces();
  // The view mode resets flow and wrapping, so it comes first.
  setViewMode(QListView::ListMode);
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setTextElideMode(Qt::ElideRight);
  setItemDelegate(new ElidedTipDelegate(this));
  setModel(&model_);
  connect(&model_, &LessonListModel::Toggled, this, &LessonListView::OnToggled);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&model_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
            UpdateHiddenRows(first.row(), last.row());
            if (roles.contains(Qt::CheckStateRole)) TellOfTicks(first.row(), last.row());
          });
  connect(&model_, &QAbstractItemModel::modelReset, this,
          [this] { UpdateHiddenRows(0, model_.ShownRowCount() - 1); });
  connect(&model_, &LessonListModel::FoldChanged, this, [this](size_t chapter) {
    const auto [first, end] = model_.Outline().LessonsOf(chapter, model_.RowCount());
    if (end > first) UpdateHiddenRows(model_.LessonIndex(first).row(), model_.LessonIndex(end - 1).row());
  });
}

void LessonListView::TellOfTicks(int first, int last) {
  if (!QAccessible::isActive()) return;
  const auto tell = [this](int row) {
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
  };
  if (last - first < kMostRowsTold) {
    for (int row = first; row <= last; ++row) tell(row);
  } else if (const int current = currentIndex().row(); current >= first && current <= last) {
    tell(current);
  }
}

void LessonListView::HideDone(bool hide) {
  hideDone_ = hide;
  UpdateHiddenRows(0, model_.ShownRowCount() - 1);
  if (currentIndex().isValid()) scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
}

void LessonListView::UpdateHiddenRows(int first, int last) {
  for (int row = std::max(first, 0); row <= last; ++row) {
    const bool hidden = IsHiddenRow(row);
    if (isRowHidden(row) != hidden) setRowHidden(row, hidden);
  }
  // The selection never rests on a row that is not shown: it moves on to the next one left.
  const int current = currentIndex().row();
  if (current < 0 || !isRowHidden(current)) return;
  for (int step : {1, -1}) {
    for (int row = current + step; row >= 0 && row < model_.ShownRowCount(); row += step) {
      if (!isRowHidden(row)) {
        setCurrentIndex(model_.index(row));
        return;
      }
    }
  }
  clearSelection();
  setCurrentIndex(QModelIndex());
}

// A done lesson while done lessons are hidden, one of a folded chapter, and a chapter row whose lessons are
// all done while done lessons are hidden.
bool LessonListView::IsHiddenRow(int row) const {
  if (const std::optional<size_t> chapter = model_.ChapterAt(row)) {
    const auto [done, total] = model_.ChapterCounts(*chapter);
    return hideDone_ && total > 0 && done == total;
  }
  const int lesson = model_.LessonAt(row);
  if (hideDone_ && model_.IsTicked(lesson)) return true;
  const std::optional<size_t> chapter = model_.Outline().ChapterOf(lesson);
  return chapter && model_.IsFolded(*chapter);
}

void LessonListView::SetTopBand(int height) { setViewportMargins(0, height, 0, 0); }

void LessonListView::ShowRows(LessonRows texts, std::vector<bool> ticked, PlanOutline outline) {
  const QSize itemSize = ItemSizeFor(texts);
  ForgetTickHistory();
  model_.SetRows(std::move(texts), std::move(ticked), itemSize, std::move(outline));
}

int LessonListView::CurrentLesson() const { return model_.LessonAt(currentIndex().row()); }

void LessonListView::ShowRow(size_t row) {
  const QModelIndex index = model_.LessonIndex(static_cast<int>(row));
  if (!index.isValid()) return;
  setCurrentIndex(index);
  scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void LessonListView::OnToggled(int row) {
  TickStep step =
      ToggleStep(model_.Ticks(), static_cast<size_t>(row), extending_ ? lastToggled_ : std::nullopt);
  if (step.before.size() > 1) model_.Apply(step, /*undo=*/false);
  history_.Record(std::move(step));
  lastToggled_ = static_cast<size_t>(row);
}

void LessonListView::GiveDoneDay(size_t row, Day day) {
  if (row >= model_.Ticks().size()) return;
  TickStep step = DoneDayStep(model_.Ticks(), givenDays_, row, day);
  // The days first: the tick's change tells the window that something is left to save.
  RedoDays(step, givenDays_);
  model_.Apply(step, /*undo=*/false);
  history_.Record(std::move(step));
}

bool LessonListView::HasGivenDays() const {
  return std::any_of(givenDays_.begin(), givenDays_.end(), [](const auto& day) { return day.has_value(); });
}

void LessonListView::UndoTicks() {
  const HistoryStep* step = history_.TakeBack();
  if (const TickStep* ticks = step ? std::get_if<TickStep>(step) : nullptr) {
    UndoDays(*ticks, givenDays_);
    model_.Apply(*ticks, /*undo=*/true);
  } else if (const RowsEdit* edit = step ? std::get_if<RowsEdit>(step) : nullptr) {
    --editsMade_;
    ShowEditedRows(edit->before);
  }
}

void LessonListView::RedoTicks() {
  const HistoryStep* step = history_.MakeAgain();
  if (const TickStep* ticks = step ? std::get_if<TickStep>(step) : nullptr) {
    RedoDays(*ticks, givenDays_);
    model_.Apply(*ticks, /*undo=*/false);
  } else if (const RowsEdit* edit = step ? std::get_if<RowsEdit>(step) : nullptr) {
    ++editsMade_;
    ShowEditedRows(edit->after);
  }
}

void LessonListView::ForgetTickHistory() {
  history_.Clear();
  givenDays_.clear();
  lastToggled_.reset();
  loadedRows_.clear();
  editsMade_ = 0;
}

Plan LessonListView::Rows() const {
  Plan rows;
  rows.lessons = model_.Texts();
  rows.ticked = model_.Ticks();
  rows.outline = model_.Outline();
  rows.loadedRows = loadedRows_;
  rows.doneOn = givenDays_;
  rows.doneOn.resize(rows.ticked.size());
  return rows;
}

bool LessonListView::EditRows(const std::function<bool(Plan&)>& edit) {
  RowsEdit step{Rows(), {}};
  step.after = step.before;
  if (!edit(step.after)) return false;
  // Counted first: the rows' reset tells the window that something is left to save.
  ++editsMade_;
  ShowEditedRows(step.after);
  history_.Record(std::move(step));
  return true;
}

void LessonListView::DropLastEdit() {
  const HistoryStep* step = history_.TakeBack();
  if (const RowsEdit* edit = step ? std::get_if<RowsEdit>(step) : nullptr) {
    --editsMade_;
    ShowEditedRows(edit->before);
  }
  history_.DropTakenBack();
}

void LessonListView::ShowEditedRows(const Plan& rows) {
  const int current = currentIndex().row();
  loadedRows_ = rows.loadedRows;
  givenDays_ = rows.doneOn;
  lastToggled_.reset();
  model_.SetRows(rows.lessons, rows.ticked, ItemSizeFor(rows.lessons), rows.outline);
  if (current >= 0) setCurrentIndex(model_.index(std::min(current, model_.ShownRowCount() - 1)));
}

// A toggle made while Shift is held reaches every row from the one toggled last. On a chapter's row, Left
// folds the chapter and Right unfolds it.
void LessonListView::keyPressEvent(QKeyEvent* event) {
  const std::optional<size_t> chapter = model_.ChapterAt(currentIndex().row());
  if (chapter && event->modifiers() == Qt::NoModifier &&
      (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
    model_.SetFolded(*chapter, event->key() == Qt::Key_Left);
    event->accept();
    return;
  }
  extending_ = event->modifiers().testFlag(Qt::ShiftModifier);
  QListView::keyPressEvent(event);
  extending_ = false;
}

void LessonListView::mousePressEvent(QMouseEvent* event) {
  extending_ = event->modifiers().testFlag(Qt::ShiftModifier);
  QListView::mousePressEvent(event);
  extending_ = false;
}

void LessonListView::mouseReleaseEvent(QMouseEvent* event) {
  // A click on a chapter's mark folds or unfolds it.
  const QModelIndex index = indexAt(event->position().toPoint());
  if (const std::optional<size_t> chapter = model_.ChapterAt(index.isValid() ? index.row() : -1);
      chapter && event->button() == Qt::LeftButton &&
      event->position().x() < visualRect(index).left() + fontMetrics().height() + 4) {
    model_.SetFolded(*chapter, !model_.IsFolded(*chapter));
  }
  extending_ = event->modifiers().testFlag(Qt::ShiftModifier);
  QListView::mouseReleaseEvent(event);
  extending_ = false;
}

void LessonListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) advances_.clear();
  QListView::changeEvent(event);
}

float LessonListView::MeasureAdvance(std::string_view character) {
  return static_cast<float>(QFontMetricsF(font()).horizontalAdvance(FromGbk(character)));
}

QSize LessonListView::ItemSizeFor(const LessonRows& texts) {
  if (texts.empty()) return {};
  // Measuring every text with the font's shaper would cost far more than the rest of filling the list, so
  // the widest row is found by summing cached per-character advances, and only that row is measured.
  if (advances_.empty()) advances_.assign(0x10000, kUnknown);
  float* const advances = advances_.data();
  size_t widest = 0;
  float widestAdvance = -1;
  for (size_t row = 0; row < texts.size(); ++row) {
    const std::string_view text = texts[row];
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    float advance = 0;
    for (size_t at = 0; at < text.size();) {
      // A double-byte character is keyed by both bytes; a one-byte character is keyed below 0x100, where
      // no double-byte code falls.
      const size_t length = CharLength(text, at);
      const size_t code = length == 2 ? (size_t{bytes[at]} << 8) | bytes[at + 1] : bytes[at];
      if (advances[code] == kUnknown) {
        advances[code] = MeasureAdvance(std::string_view(texts[row]).substr(at, length));
      }
      advance += advances[code];
      at += length;
    }
    if (advance > widestAdvance) {
      widestAdvance = advance;
      widest = row;
    }
  }

  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator;
  option.checkState = Qt::Checked;
  option.text = FromGbk(texts[widest]);
  QSize size = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
  // No row is wider than the list: a longer text is cut off with "…" instead (the view may not be laid
  // out yet, so its width is taken from its frame).
  size.setWidth(std::min(size.width(), contentsRect().width()));
  // Every row gets this height, so it must also fit a row with Chinese and descenders, which a Latin widest
  // row may lack.
  option.text = QStringLiteral("Ágj汉");
  size.setHeight(std::max(
      size.height(), style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height()));
  return size;
}

}  // namespace quorlin
