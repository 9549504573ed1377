/*
 * Builds the dialog shown before a conflict copy is merged. A wrapped summary names the copy's
 * file and says whether a common daily backup was found. Below it, a read-only list gives one
 * coloured line per plan, with indented detail lines under each merged plan. The constructor fills
 * that list through ListPlans from preview.merge, and the file-local helpers turn fates and tick
 * differences into text and colour. The dialog only accepts or rejects; the merge itself is left
 * to whoever runs it.
 */
#include "ui/windows/conflict_merge_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/accessibility/accessibility.h"
#include "ui/control_names.h"
#include "ui/gbk_qt.h"
#include "ui/native_path.h"
#include "ui/windows/window_frame.h"

namespace quorlin {
namespace {

// Colours of the list lines: green for what the merge adds or ticks, red for what it removes, grey
// for everything else.
const QColor kAdded(0, 110, 0);
const QColor kRemoved(200, 0, 0);
const QColor kQuiet(120, 120, 120);

QString PlanName(const PlanMergeNote& note) { return QStringLiteral("《%1》").arg(FromGbk(note.name)); }

// What happens to a plan only one side has.
QString FateText(PlanFate fate) {
  // Merged plans get no fate text of their own, because ListPlans writes their details instead and
  // never calls this for them.
  switch (fate) {
    case PlanFate::Added:
      return QStringLiteral("仅副本中有，合并后加入");
    case PlanFate::Kept:
      return QStringLiteral("仅本机有，保留");
    case PlanFate::KeptDeletedThere:
      return QStringLiteral("副本中已删除，但本机之后有改动，保留");
    case PlanFate::AddedDeletedHere:
      return QStringLiteral("本机已删除，但副本中之后有改动，重新加入");
    case PlanFate::Removed:
      return QStringLiteral("副本中已删除，合并后删除");
    case PlanFate::StaysDeleted:
      return QStringLiteral("本机已删除，不再加入");
    case PlanFate::Merged:
      break;
  }
  return {};
}

// Plans coming in (Added, AddedDeletedHere) are green and Removed is red. Plans that keep their
// state on this machine (Kept, KeptDeletedThere, StaysDeleted) are grey.
QColor FateColour(PlanFate fate) {
  switch (fate) {
    case PlanFate::Added:
    case PlanFate::AddedDeletedHere:
      return kAdded;
    case PlanFate::Removed:
      return kRemoved;
    default:
      return kQuiet;
  }
}

QString DifferenceText(const TickDifference& difference) {
  const QString side =
      difference.tickedInTheirs ? QStringLiteral("副本已完成  ") : QStringLiteral("本机已完成  ");
  // Three outcomes: the lesson is gone after the merge, it ends ticked, or it ends unticked.
  const QString after = !difference.kept         ? QStringLiteral("（合并后无此课）")
                        : difference.tickedAfter ? QStringLiteral("（合并后已完成）")
                                                 : QStringLiteral("（合并后未完成）");
  // The four leading spaces indent the line under its plan's name.
  return QStringLiteral("    ") + side + FromGbk(difference.lesson) + after;
}

void AddLine(QListWidget& list, const QString& text, const QColor& colour) {
  auto* item = new QListWidgetItem(text, &list);
  item->setForeground(colour);
}

}  // namespace

ConflictMergeWindow::ConflictMergeWindow(const ConflictPreview& preview, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("合并冲突副本"));
  MakeFixedWindow(*this, QSize(460, 380), /*dialog=*/true);

  QString summary = QStringLiteral("同步软件在配置文件旁留下了另一台电脑的版本：\n%1\n")
                        .arg(QStringFromPath(preview.copy.filename()));
  summary += preview.baseDate
                 ? QStringLiteral("以 %1 的每日备份为共同基准：两边各自的勾选和取消勾选都会保留。")
                       .arg(FromGbk(*preview.baseDate))
                 : QStringLiteral("没有找到共同的基准备份：合并取两边勾选的并集，一边取消的勾选会恢复。");
  summary_ = new QLabel(summary, this);
  summary_->setObjectName(merge_controls::kSummary);
  summary_->setTextFormat(Qt::PlainText);
  summary_->setWordWrap(true);

  changes_ = new QListWidget(this);
  changes_->setObjectName(merge_controls::kChanges);
  changes_->setUniformItemSizes(true);
  changes_->setSelectionMode(QAbstractItemView::NoSelection);
  NameForScreenReader(*changes_, QStringLiteral("合并内容"));
  ListPlans(preview.merge);

  mergeButton_ = new QPushButton(QStringLiteral("合并"), this);
  mergeButton_->setObjectName(merge_controls::kMergeButton);
  // 暂不 is kept from becoming the default when it takes focus, so Enter merges even with focus on
  // 暂不.
  mergeButton_->setDefault(true);
  laterButton_ = new QPushButton(QStringLiteral("暂不"), this);
  laterButton_->setObjectName(merge_controls::kLaterButton);
  laterButton_->setAutoDefault(false);
  connect(mergeButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(laterButton_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(mergeButton_);
  buttons->addWidget(laterButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  // Stretch factor 1 lets the list take all the height the summary and the buttons leave.
  layout->addWidget(changes_, 1);
  layout->addLayout(buttons);

  mergeButton_->setFocus();
  CentreOnScreen(*this);
}

void ConflictMergeWindow::ListPlans(const StoreMerge& merge) {
  for (const PlanMergeNote& note : merge.plans) {
    if (note.fate != PlanFate::Merged) {
      AddLine(*changes_, PlanName(note) + QStringLiteral("  ") + FateText(note.fate), FateColour(note.fate));
      continue;
    }
    // A merged plan's name is written in the palette's ordinary text colour, with its details on
    // the lines below it.
    AddLine(*changes_, PlanName(note), palette().color(QPalette::Text));
    if (note.renamedTo)
      AddLine(*changes_,
              QStringLiteral("    副本中已改名为《%1》，合并后用新名").arg(FromGbk(*note.renamedTo)), kQuiet);
    if (note.lessonList)
      AddLine(*changes_, QStringLiteral("    副本中课程有改动，合并后用副本的课程"), kQuiet);
    if (note.merged.differences.empty() && !note.lessonList)
      AddLine(*changes_, QStringLiteral("    完成日期不同，合并后取较早的一天"), kQuiet);
    for (const TickDifference& difference : note.merged.differences) {
      // Green when the lesson ends ticked, grey when it stays but ends unticked, red when the
      // merge drops it.
      AddLine(*changes_, DifferenceText(difference),
              difference.kept && difference.tickedAfter ? kAdded
              : difference.kept                         ? kQuiet
                                                        : kRemoved);
    }
  }
  // An empty plan list means both sides agree, so the single line says the merge only moves the
  // copy into the backups folder.
  if (merge.plans.empty())
    AddLine(*changes_, QStringLiteral("两边的进度相同，合并只会把副本移入 backups 文件夹。"), kQuiet);
}

}  // namespace quorlin
