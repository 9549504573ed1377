/*
 * Shows what updating an existing task from a changed plan will do, before it is done. The
 * constructor builds a summary from the preview's match counts, rename and ticks, a line of
 * chapter and link changes from CompareOutlines, and a list whose rows PlanChangesModel builds
 * from the preview on demand. The model keeps a reference to the preview, so the preview must
 * outlive the dialog; ConfirmPlanUpdate meets this by running the dialog with exec inside the
 * call. The update button accepts the dialog and the cancel button rejects it.
 */
#include "ui/windows/plan_update_window.h"

#include <QAbstractListModel>
#include <QBrush>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "progress/outline_changes.h"
#include "ui/accessibility/accessibility.h"
#include "ui/control_names.h"
#include "ui/gbk_qt.h"
#include "ui/texts/messages.h"
#include "ui/windows/window_frame.h"

namespace quorlin {
namespace {

// The rows of the preview, built only when shown: the new plan's lessons in order, each kept or new, then
// the lessons that go.
class PlanChangesModel final : public QAbstractListModel {
 public:
  // The model stores a reference to the preview, not a copy, so the preview must stay alive while
  // the list is shown.
  PlanChangesModel(const PlanUpdatePreview& preview, QObject* parent)
      : QAbstractListModel(parent), preview_(preview) {}

  // New lessons come first, then removed ones: for example, 10 new lessons and 2 removed give 12
  // rows, with rows 10 and 11 being the removals.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0
                            : static_cast<int>(preview_.newLessons.size() + preview_.match.removed.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<size_t>(index.row());
    const size_t newCount = preview_.newLessons.size();
    if (row < newCount) {
      // match.oldRowOf maps each new lesson to its old row, and a negative value marks a lesson
      // that is new.
      const int oldRow = preview_.match.oldRowOf[row];
      const bool kept = oldRow >= 0;
      if (role == Qt::DisplayRole) {
        return (kept ? QStringLiteral("保留  ") : QStringLiteral("新增  ")) +
               FromGbk(preview_.newLessons[row]) +
               (WillBeDone(row, oldRow) ? QStringLiteral("（已完成）") : QString());
      }
      // New lessons are drawn in green; kept ones use the view's default colour.
      if (role == Qt::ForegroundRole && !kept) return QBrush(QColor(0, 110, 0));
      return {};
    }
    // Rows after the new lessons index match.removed in order, and each entry is an old lesson's
    // row.
    const auto oldRow = static_cast<size_t>(preview_.match.removed[row - newCount]);
    const bool done = WasDone(oldRow);
    if (role == Qt::DisplayRole) {
      return QStringLiteral("删除  ") + FromGbk(preview_.oldLessons[oldRow]) +
             (done ? QStringLiteral("（已完成）") : QString());
    }
    // A removed lesson that was done is drawn in red, because its tick will be lost; other removed
    // lessons are grey.
    if (role == Qt::ForegroundRole) return QBrush(done ? QColor(200, 0, 0) : QColor(120, 120, 120));
    return {};
  }

 private:
  // The file's ticks, where it has them, win over the stored ones.
  bool WillBeDone(size_t row, int oldRow) const {
    // When the file has ticks, they decide alone: with five ticks, row 7 counts as not done, and
    // row 2 follows the file's third tick whatever the old lesson held.
    if (!preview_.newTicked.empty()) return row < preview_.newTicked.size() && preview_.newTicked[row];
    return oldRow >= 0 && WasDone(static_cast<size_t>(oldRow));
  }

  bool WasDone(size_t oldRow) const {
    // Old rows beyond the stored ticks count as not done.
    return oldRow < preview_.oldTicked.size() && preview_.oldTicked[oldRow];
  }

  const PlanUpdatePreview& preview_;
};

// Counts the removed lessons that were ticked, with the same bounds rule as WasDone; a count above
// zero adds a warning line to the summary.
int DoneAmongRemoved(const PlanUpdatePreview& preview) {
  int done = 0;
  for (const int row : preview.match.removed) {
    if (static_cast<size_t>(row) < preview.oldTicked.size() && preview.oldTicked[static_cast<size_t>(row)])
      ++done;
  }
  return done;
}

// One line for the chapters and one for the links, each only when something of them changes.
QString OutlineChangesText(const OutlineChanges& changes) {
  // The result is empty when neither chapters nor links change, and the constructor then hides the
  // label.
  QStringList lines;
  if (changes.AnyChapter()) {
    // Fixed text pieces from texts:: alternate with the three chapter counts.
    lines << FromGbk(texts::kChaptersAddedBefore) + QString::number(changes.chaptersAdded) +
                 FromGbk(texts::kChaptersRemoved) + QString::number(changes.chaptersRemoved) +
                 FromGbk(texts::kChaptersRenamed) + QString::number(changes.chaptersRenamed) +
                 FromGbk(texts::kChaptersEnd);
  }
  if (changes.AnyLink()) {
    lines << FromGbk(texts::kLinksAddedBefore) + QString::number(changes.linksAdded) +
                 FromGbk(texts::kLinksChanged) + QString::number(changes.linksChanged) +
                 FromGbk(texts::kLinksRemoved) + QString::number(changes.linksRemoved) +
                 FromGbk(texts::kLinksEnd);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

PlanUpdateWindow::PlanUpdateWindow(std::string_view task, const PlanUpdatePreview& preview, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("更新任务"));
  MakeFixedWindow(*this, QSize(420, 360), /*dialog=*/true);

  // The kept and added counts come from the match, and the removed count is the number of removed
  // rows listed.
  QString summary = QStringLiteral("任务《%1》已存在。导入后：保留 %2 节，新增 %3 节，删除 %4 节。")
                        .arg(FromGbk(task))
                        .arg(preview.match.kept)
                        .arg(preview.match.added)
                        .arg(preview.match.removed.size());
  if (preview.importedAs) {
    summary += QStringLiteral("\n它由《%1》改名而来，按文件更新。").arg(FromGbk(*preview.importedAs));
  }
  if (const int done = DoneAmongRemoved(preview); done > 0) {
    summary += QStringLiteral("\n删除的课程中有 %1 节已完成，其勾选将丢失。").arg(done);
  }
  // The tick line chosen depends on whether the file carried ticks, the same test that WillBeDone
  // makes.
  summary += preview.newTicked.empty()
                 ? QStringLiteral("\n保留的课程保留勾选。")
                 : QStringLiteral("\n勾选以文件为准：文件中勾选的课程记为已完成，未勾选的取消勾选。");
  summary_ = new QLabel(summary, this);
  summary_->setObjectName(plan_update_controls::kSummary);
  summary_->setTextFormat(Qt::PlainText);
  summary_->setWordWrap(true);

  outlineChanges_ = new QLabel(
      OutlineChangesText(CompareOutlines(preview.oldOutline, preview.newOutline, preview.match)), this);
  outlineChanges_->setObjectName(plan_update_controls::kOutlineChanges);
  outlineChanges_->setTextFormat(Qt::PlainText);
  outlineChanges_->setWordWrap(true);
  outlineChanges_->setVisible(!outlineChanges_->text().isEmpty());

  lessons_ = new QListView(this);
  lessons_->setObjectName(plan_update_controls::kLessons);
  lessons_->setUniformItemSizes(true);
  lessons_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The model is parented to the list view, so it is deleted along with it.
  lessons_->setModel(new PlanChangesModel(preview, lessons_));
  NameForScreenReader(*lessons_, QStringLiteral("课程变化"));

  updateButton_ = new QPushButton(QStringLiteral("更新"), this);
  updateButton_->setObjectName(plan_update_controls::kUpdateButton);
  // The update button is the default, and cancel is not auto-default, so Enter updates even while
  // cancel has focus.
  updateButton_->setDefault(true);
  cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
  cancelButton_->setObjectName(plan_update_controls::kCancelButton);
  cancelButton_->setAutoDefault(false);
  connect(updateButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(updateButton_);
  buttons->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(outlineChanges_);
  // A stretch factor of 1 gives the lesson list all the height the fixed 420×360 window has left
  // over.
  layout->addWidget(lessons_, 1);
  layout->addLayout(buttons);

  updateButton_->setFocus();
  CentreOnScreen(*this);
}

}  // namespace quorlin
