#include "ui/windows/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>

#include "progress/lesson_search.h"
#include "progress/percent.h"
#include "progress/tick_rebase.h"
#include "store/profile/profile_cache.h"
#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/announcement.h"
#include "ui/charts/bar_chart.h"
#include "ui/checklist/checklist_editor.h"
#include "ui/checklist/checklist_save.h"
#include "ui/checklist/done_day_note.h"
#include "ui/checklist/elided_tip_delegate.h"
#include "ui/checklist/find_box.h"
#include "ui/checklist/lesson_list_view.h"
#include "ui/control_names.h"
#include "ui/gbk_qt.h"
#include "ui/handlers/backups.h"
#include "ui/handlers/checklist.h"
#include "ui/handlers/conflict_copies.h"
#include "ui/handlers/export_progress.h"
#include "ui/handlers/lesson_link.h"
#include "ui/handlers/overall_progress.h"
#include "ui/handlers/plan_import.h"
#include "ui/handlers/plan_rename.h"
#include "ui/handlers/store_notes.h"
#include "ui/native_path.h"
#include "ui/qt_day.h"
#include "ui/store_watcher.h"
#include "ui/style/control_style.h"
#include "ui/texts/messages.h"
#include "ui/windows/daily_goal_button.h"
#include "ui/windows/delete_task_window.h"
#include "ui/windows/done_day_dialog.h"
#include "ui/windows/log_panel.h"
#include "ui/windows/overview_window.h"
#include "ui/windows/restore_window.h"
#include "ui/windows/task_name_model.h"
#include "ui/windows/update_window.h"
#include "ui/windows/window_frame.h"

namespace quorlin {
namespace {

// The selector's list drops down to 160 pixels together with the closed box.
constexpr int kDroppedListHeight = 140;

// The band the find box opens above the checklist's rows.
constexpr int kFindBandHeight = 30;

BarChart::Config OverallChartConfig() {
  BarChart::Config config;
  config.title = QStringLiteral("总进度柱状图");
  config.category = QStringLiteral("总进度");
  config.seriesColour = QColor(0, 255, 0);
  config.axisMaximum = 100;
  config.axisSteps = 10;
  config.decimals = 2;
  config.tipTemplate = QStringLiteral("${v}");
  config.unit = QStringLiteral("%");
  return config;
}

}  // namespace

MainWindow::MainWindow(PlanBook book, Dialogs& dialogs, QWidget* parent, UserSettings settings)
    : QWidget(parent), book_(std::move(book)), dialogs_(dialogs), settings_(std::move(settings)) {
  InstallAccessibleInterfaces();
  setWindowTitle(QStringLiteral("@TovrinKelmora V" QUORLIN_VERSION " 【Varnost】"));
  MakeFixedWindow(*this, kClientSize, /*dialog=*/false);
  FitOuterSize(*this, kOuterSize);
  CloseOnEscape(*this);
  BuildControls();
  OnMainWindowCreated();
  ConnectEvents();
  AddShortcuts();
  ShowDailyGoal();
  storeWatcher_ = new StoreWatcher(book_.Store().StorePath(), this);
  connect(storeWatcher_, &StoreWatcher::Changed, this, [this] {
    ShowStoreChanges(/*madeElsewhere=*/true);
    // A merge refused as busy is offered again once the instance that held the store has written it.
    if (!conflictOffers_.waiting.empty()) {
      conflictOffers_.waiting.clear();
      QTimer::singleShot(0, this, &MainWindow::OfferConflictMerges);
    }
  });
  QTimer::singleShot(0, this, &MainWindow::OfferConflictMerges);
}

void MainWindow::BuildControls() {
  taskSelector_ = new QComboBox(this);
  taskSelector_->setObjectName(main_controls::kTaskSelector);
  taskSelector_->setGeometry(16, 16, 120, 20);
  taskSelector_->setEditable(false);
  taskSelector_->setInsertPolicy(QComboBox::InsertAtBottom);
  // The box has a fixed size: measuring every task name for a size hint would only cost time.
  taskSelector_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // A list dropping down below the box, as high as designed, rather than a menu over it.
  taskSelector_->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  taskSelector_->setMaxVisibleItems(
      std::max(1, kDroppedListHeight / (taskSelector_->fontMetrics().height() + 4)));
  SetColours(*taskSelector_, Qt::black, Qt::white);
  // A list longer than the drop-down scrolls with a bar; a name too long for it is cut off with "…" and
  // shown whole in its tooltip.
  taskSelector_->setItemDelegate(new ElidedTipDelegate(taskSelector_));
  taskSelector_->view()->setTextElideMode(Qt::ElideRight);
  taskSelector_->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A model over the GBK names themselves: no item objects, and a name is decoded only when shown.
  taskNames_ = new TaskNameModel(taskSelector_);
  taskSelector_->setModel(taskNames_);
  taskNames_->Append({Text(texts::kTaskPlaceholder)});
  taskSelector_->setCurrentIndex(0);
  NameForScreenReader(*taskSelector_, QStringLiteral("任务"));
  NameForScreenReader(*taskSelector_->view(), QStringLiteral("任务列表"));

  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(main_controls::kProgressBar);
  progressBar_->setGeometry(152, 16, 416, 24);
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  NameForScreenReader(*progressBar_, QStringLiteral("当前任务进度"));

  percentLabel_ = new QLabel(QStringLiteral("0%"), this);
  percentLabel_->setObjectName(main_controls::kPercentLabel);
  percentLabel_->setGeometry(576, 12, 56, 32);
  percentLabel_->setTextFormat(Qt::PlainText);
  percentLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  percentLabel_->setWordWrap(false);
  QPalette labelPalette = percentLabel_->palette();
  labelPalette.setColor(QPalette::WindowText, Qt::black);
  percentLabel_->setPalette(labelPalette);

  checklist_ = new LessonListView(this);
  checklist_->setObjectName(main_controls::kChecklist);
  checklist_->setGeometry(16, 48, 560, 352);
  SetColours(*checklist_, Qt::black, Qt::white);
  NameForScreenReader(*checklist_, QStringLiteral("课程清单"));
  checklist_->lessons().SetRowNote([this](int row) { return LessonDayNote(row); });

  // The open-file dialog component: never shown, it carries the filter; the file name lives in
  // dialogFileName_.
  auto* fileDialog = new QWidget(this);
  fileDialog->setObjectName(main_controls::kFileDialog);
  fileDialog->setGeometry(608, 64, 24, 24);
  fileDialog->setProperty("filter", QStringLiteral("*.txt"));
  fileDialog->hide();

  chart_ = new BarChart(OverallChartConfig(), this);
  chart_->setObjectName(main_controls::kChart);
  chart_->setGeometry(656, 48, 176, 216);

  updateButton_ =
      MakeButton(this, main_controls::kUpdateButton, QStringLiteral("检测更新"), QRect(603, 281, 80, 32));
  importButton_ =
      MakeButton(this, main_controls::kImportButton, QStringLiteral("导入任务"), QRect(699, 280, 80, 32));
  deleteButton_ =
      MakeButton(this, main_controls::kDeleteButton, QStringLiteral("删除任务"), QRect(792, 280, 80, 32));

  log_ = new LogPanel(texts::kLogStart, this);
  log_->setObjectName(main_controls::kLog);
  log_->setGeometry(592, 321, 304, 119);
  SetColours(*log_, DarkGreen(), Qt::black);
  NameForScreenReader(*log_, QStringLiteral("日志"));

  motto_ = new QLineEdit(QStringLiteral("写代码是热爱 写到世界充满爱"), this);
  motto_->setObjectName(main_controls::kMotto);
  motto_->setGeometry(16, 416, 424, 32);
  motto_->setReadOnly(true);
  motto_->setAlignment(Qt::AlignCenter);
  motto_->setCursorPosition(0);
  SetColours(*motto_, DarkGreen(), Qt::black);
  QFont mottoFont = motto_->font();
  mottoFont.setPixelSize(12);
  mottoFont.setWeight(QFont::Normal);
  motto_->setFont(mottoFont);
  NameForScreenReader(*motto_, QStringLiteral("格言"));
  // Read as any text of the window, but no stop of the Tab round: there is nothing to do in it.
  motto_->setFocusPolicy(Qt::NoFocus);

  saveButton_ =
      MakeButton(this, main_controls::kSaveButton, QStringLiteral("保存并更新"), QRect(467, 416, 104, 32));

  // In the free strip right of the percentage, below the daily goal: shown while the checklist holds ticks
  // not yet saved.
  unsavedSign_ = new QLabel(QStringLiteral("● 未保存"), this);
  unsavedSign_->setObjectName(main_controls::kUnsavedSign);
  unsavedSign_->setGeometry(636, 24, 72, 20);
  unsavedSign_->setTextFormat(Qt::PlainText);
  unsavedSign_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette signPalette = unsavedSign_->palette();
  signPalette.setColor(QPalette::WindowText, QColor(200, 0, 0));
  unsavedSign_->setPalette(signPalette);
  unsavedSign_->hide();

  // Above the unsaved sign, in the same free strip; Ctrl+G sets the goal as well.
  dailyGoal_ = new DailyGoalButton(this);
  dailyGoal_->setObjectName(main_controls::kDailyGoal);
  dailyGoal_->setGeometry(636, 4, 80, 20);
  dailyGoal_->setFocusPolicy(Qt::TabFocus);

  // Right of the unsaved sign, in the same free strip; Ctrl+H opens the overview as well.
  overviewButton_ =
      MakeButton(this, main_controls::kOverviewButton, QStringLiteral("进度总览"), QRect(720, 12, 80, 28));

  // Right of the overview button, in the same free strip; Ctrl+U toggles it as well.
  hideDone_ = new QCheckBox(QStringLiteral("隐藏已完成"), this);
  hideDone_->setObjectName(main_controls::kHideDone);
  hideDone_->setGeometry(806, 14, 90, 24);
  hideDone_->setFocusPolicy(Qt::TabFocus);

  // Shown by Ctrl+F in a band inside the checklist's frame, above its rows.
  const QRect rows = checklist_->geometry().marginsRemoved(checklist_->contentsMargins());
  findBox_ = new FindBox(this);
  findBox_->setObjectName(main_controls::kFindBox);
  findBox_->setGeometry(rows.left() + 3, rows.top() + 3, 200, kFindBandHeight - 6);
  noMatch_ = new QLabel(QStringLiteral("无匹配"), this);
  noMatch_->setObjectName(main_controls::kNoMatch);
  noMatch_->setGeometry(rows.left() + 212, rows.top() + 3, 120, kFindBandHeight - 6);
  noMatch_->setTextFormat(Qt::PlainText);
  QPalette noMatchPalette = noMatch_->palette();
  noMatchPalette.setColor(QPalette::WindowText, QColor(200, 0, 0));
  noMatch_->setPalette(noMatchPalette);
  noMatch_->hide();
  NameForScreenReader(*findBox_, QStringLiteral("查找课程"));
}

void MainWindow::ConnectEvents() {
  // `activated` also comes when the user re-chooses the selected item, and never from code.
  connect(taskSelector_, &QComboBox::activated, this, &MainWindow::OnTaskChosen);
  connect(saveButton_, &QPushButton::clicked, this, [this] { SaveShownTask(SelectedTaskText()); });
  connect(importButton_, &QPushButton::clicked, this, [this] {
    if (SettleUnsavedTicks()) ImportPlan(*this, dialogs_, book_, shownTask_);
  });
  connect(&checklist_->lessons(), &QAbstractItemModel::dataChanged, this, &MainWindow::ShowUnsavedSign);
  connect(&checklist_->lessons(), &QAbstractItemModel::modelReset, this, &MainWindow::ShowUnsavedSign);
  connect(deleteButton_, &QPushButton::clicked, this, &MainWindow::OpenDeleteTaskWindow);
  connect(updateButton_, &QPushButton::clicked, this, &MainWindow::OpenUpdateWindow);
  connect(overviewButton_, &QPushButton::clicked, this, &MainWindow::OpenOverviewWindow);
  connect(dailyGoal_, &QPushButton::clicked, this, &MainWindow::AskDailyGoal);
  editor_ = new ChecklistEditor(*checklist_, dialogs_, [this](std::string_view line) { AppendLog(line); });
  connect(editor_, &ChecklistEditor::PlanRenameWanted, this, &MainWindow::RenameShownPlan);
}

void MainWindow::AddShortcuts() {
  // Every key of the main window beyond what its controls take themselves.
  const std::pair<QKeyCombination, std::function<void()>> shortcuts[] = {
      {Qt::CTRL | Qt::Key_S, [this] { saveButton_->click(); }},
      {Qt::CTRL | Qt::Key_Z, [this] { checklist_->UndoTicks(); }},
      {Qt::CTRL | Qt::Key_Y, [this] { checklist_->RedoTicks(); }},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, [this] { checklist_->RedoTicks(); }},
      {Qt::CTRL | Qt::Key_F, [this] { OpenFindBox(); }},
      {Qt::CTRL | Qt::Key_U, [this] { hideDone_->toggle(); }},
      {Qt::CTRL | Qt::Key_D, [this] { GiveSelectedLessonADay(); }},
      {Qt::CTRL | Qt::Key_Return, [this] { OpenSelectedLink(); }},
      {Qt::CTRL | Qt::Key_Enter, [this] { OpenSelectedLink(); }},
      {Qt::CTRL | Qt::Key_H, [this] { OpenOverviewWindow(); }},
      {Qt::CTRL | Qt::Key_G, [this] { AskDailyGoal(); }},
      {Qt::CTRL | Qt::Key_R, [this] { OpenRestoreWindow(); }},
      {Qt::SHIFT | Qt::Key_F2, [this] { RenameShownPlan(); }},
      // The plan shown (every plan when none is), or every plan with Shift.
      {Qt::CTRL | Qt::Key_E, [this] { ExportShown(/*allPlans=*/false); }},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_E, [this] { ExportShown(/*allPlans=*/true); }},
  };
  for (const auto& [keys, action] : shortcuts) {
    connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, action);
  }
  new QShortcut(Qt::Key_F2, taskSelector_, this, &MainWindow::RenameShownPlan, Qt::WidgetShortcut);
  connect(checklist_, &QWidget::customContextMenuRequested, this, &MainWindow::ShowChecklistMenu);
  connect(hideDone_, &QCheckBox::toggled, this, [this](bool hide) { checklist_->HideDone(hide); });
  connect(findBox_, &QLineEdit::textEdited, this, [this] { FindLesson(/*afterSelected=*/false); });
  connect(findBox_, &FindBox::NextWanted, this, [this] { FindLesson(/*afterSelected=*/true); });
  connect(findBox_, &FindBox::Closed, this, &MainWindow::CloseFindBox);
}

void MainWindow::ShowChecklistMenu(const QPoint& at) {
  const QModelIndex row = checklist_->indexAt(at);
  if (!row.isValid()) return;
  checklist_->setCurrentIndex(row);
  const int lesson = checklist_->CurrentLesson();
  QMenu menu(this);
  if (lesson >= 0) {  // not a chapter's row
    menu.addAction(QStringLiteral("设定完成日期…\tCtrl+D"), this, &MainWindow::GiveSelectedLessonADay);
    QAction* open =
        menu.addAction(QStringLiteral("打开链接\tCtrl+Enter"), this, &MainWindow::OpenSelectedLink);
    open->setEnabled(checklist_->lessons().Outline().LinkOf(lesson).has_value());
  }
  editor_->AddActions(menu);
  menu.exec(checklist_->viewport()->mapToGlobal(at));
}

void MainWindow::OpenSelectedLink() {
  const int lesson = checklist_->CurrentLesson();
  if (lesson < 0) return;
  if (const std::optional<std::string_view> address = checklist_->lessons().Outline().LinkOf(lesson))
    OpenLessonLink(*this, dialogs_, *address);
}

void MainWindow::GiveSelectedLessonADay() {
  const int row = checklist_->CurrentLesson();
  if (row < 0) return;
  const QDate today = ToQDate(book_.Today());
  DoneDayDialog dialog(FromGbk(checklist_->lessons().RowText(row)), today, today, this);
  if (dialog.exec() != QDialog::Accepted) return;
  checklist_->GiveDoneDay(static_cast<size_t>(row), FromQDate(dialog.Day()));
}

QString MainWindow::LessonDayNote(int row) {
  if (!IsTicked(row)) return {};
  const auto at = static_cast<size_t>(row);
  const GivenDays& given = checklist_->GivenDoneDays();
  if (at < given.size() && given[at]) return DoneDayNote(given[at]);
  if (!storedDays_) {
    Plan stored = book_.Load(shownTask_);
    stored.lessons = {};
    storedDays_ = std::move(stored);
  }
  const Plan& stored = *storedDays_;
  if (stored.stamp == loadedStamp_ && at < stored.ticked.size() && stored.ticked[at] &&
      at < stored.doneOn.size())
    return DoneDayNote(stored.doneOn[at]);
  return DoneDayNote(book_.Today());
}

void MainWindow::ShowDailyGoal() {
  const Day today = book_.Today();
  dailyGoal_->Show(book_.LessonsDoneOn(today), settings_.DailyGoal(), today);
}

void MainWindow::AskDailyGoal() {
  QInputDialog dialog(this);
  dialog.setWindowTitle(QStringLiteral("每日目标"));
  dialog.setLabelText(QStringLiteral("所有计划每天共完成几课？（0 为不设目标）"));
  dialog.setInputMode(QInputDialog::IntInput);
  dialog.setIntRange(0, kLargestDailyGoal);
  dialog.setIntValue(settings_.DailyGoal());
  if (dialog.exec() != QDialog::Accepted) return;
  settings_.SetDailyGoal(dialog.intValue());
  ShowDailyGoal();
}

void MainWindow::OpenFindBox() {
  checklist_->SetTopBand(kFindBandHeight);
  findBox_->Open();
}

void MainWindow::CloseFindBox() {
  noMatch_->hide();
  checklist_->SetTopBand(0);
  checklist_->setFocus(Qt::OtherFocusReason);
  if (checklist_->currentIndex().isValid()) checklist_->scrollTo(checklist_->currentIndex());
}

void MainWindow::FindLesson(bool afterSelected) {
  const Text needle = ToGbk(findBox_->text());
  const LessonListModel& rows = checklist_->lessons();
  const LessonRows& texts = rows.Texts();
  const std::vector<Chapter>& chapters = rows.Outline().chapters;
  const int shown = rows.ShownRowCount();
  const int current = checklist_->currentIndex().row();
  const int from = current < 0 ? 0 : (current + (afterSelected ? 1 : 0)) % std::max(shown, 1);
  // The next row from `from` on, going round, whose lesson text or chapter title holds the needle. Rows
  // hidden (done, or in a folded chapter) are passed over; the search goes round the list at most once.
  std::optional<int> found;
  const auto consider = [&](int row) {
    if (checklist_->isRowHidden(row)) return;
    const int distance = (row - from + shown) % shown;
    if (!found || distance < (*found - from + shown) % shown) found = row;
  };
  std::optional<size_t> firstLesson;
  const std::optional<size_t> fromChapter = rows.ChapterAt(from);
  const int lessonFrom = fromChapter ? chapters[*fromChapter].firstLesson : std::max(rows.LessonAt(from), 0);
  for (std::optional<size_t> lesson = quorlin::FindLesson(texts, needle, static_cast<size_t>(lessonFrom));
       lesson && lesson != firstLesson; lesson = quorlin::FindLesson(texts, needle, *lesson + 1)) {
    const int row = rows.LessonIndex(static_cast<int>(*lesson)).row();
    if (!checklist_->isRowHidden(row)) {
      consider(row);
      break;
    }
    if (!firstLesson) firstLesson = lesson;
  }
  for (size_t chapter = 0; !needle.empty() && chapter < chapters.size(); ++chapter) {
    if (FindText(chapters[chapter].title, needle) != std::string_view::npos)
      consider(rows.ChapterIndex(chapter).row());
  }
  if (found) {
    checklist_->setCurrentIndex(rows.index(*found));
    checklist_->scrollTo(rows.index(*found), QAbstractItemView::PositionAtCenter);
    noMatch_->hide();
    return;
  }
  noMatch_->setVisible(!needle.empty());
}

void MainWindow::OnMainWindowCreated() {
  if (!book_.StoreExists()) return;
  // The store's state, the names and the chart come from one reading of the store, even one written
  // moments ago that the profile cache does not keep yet.
  StoreReadSnapshot snapshot;
  TellOfUnusableStore();
  AddTaskItems(book_.TaskNames());
  ShowOverallProgress(*this, book_);
}

void MainWindow::TellOfUnusableStore() {
  const StoreState state = book_.Store().State();
  if (state != StoreState::TooLarge && state != StoreState::Unreadable) return;
  const bool tooLarge = state == StoreState::TooLarge;
  AppendLog(tooLarge ? texts::kStoreTooLargeLog : texts::kStoreUnreadableLog);
  const Text message = Text(tooLarge ? texts::kStoreTooLarge : texts::kStoreUnreadable) +
                       ToGbk(QStringFromPath(book_.Store().StorePath()));
  // Said over the shown window; it opens with the placeholder alone.
  QTimer::singleShot(0, this, [this, message] { dialogs_.ShowMessage(message); });
}

void MainWindow::OnTaskChosen(int index) {
  if (!SettleUnsavedTicks()) {
    taskSelector_->setCurrentIndex(shownIndex_);
    return;
  }
  shownIndex_ = index;
  shownTask_ = SelectedTaskText();
  ChooseTask(*this, book_, shownTask_);
  // The keys go on in the checklist, on the lesson it selected: Space ticks it.
  checklist_->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::SaveShownTask(std::string_view task) {
  return SaveChecklistRows(*this, dialogs_, book_, task, *checklist_, loadedStamp_, loadedTicks_);
}

void MainWindow::RenameShownPlan() {
  const std::optional<Text> name =
      shownIndex_ > 0 ? RenamePlan(*this, dialogs_, book_, shownTask_) : std::nullopt;
  if (name) taskNames_->Rename(shownIndex_, shownTask_ = *name);
}

void MainWindow::OpenRestoreWindow() {
  if (!SettleUnsavedTicks()) return;
  RestoreWindow window(book_, dialogs_, *this, this);
  if (window.exec() == QDialog::Accepted) ShowRestoredStore();
}

void MainWindow::ExportShown(bool allPlans) {
  // What is exported is what the store holds: unsaved ticks are settled first.
  if (!SettleUnsavedTicks()) return;
  const bool planShown = RowCount() > 0 && book_.HasTask(shownTask_);
  // The save dialog opens where the last import or export went.
  std::filesystem::path folder = settings_.LastFolder();
  ExportProgress(*this, dialogs_, book_, allPlans || !planShown ? std::string_view() : shownTask_, folder);
  settings_.SetLastFolder(folder);
}

void MainWindow::ShowRestoredStore() {
  StoreReadSnapshot snapshot;
  taskNames_->removeRows(1, taskNames_->Count() - 1);
  AddTaskItems(book_.TaskNames());
  taskSelector_->setCurrentIndex(0);
  shownIndex_ = 0;
  shownTask_ = SelectedTaskText();
  ShowPlan(Plan{});
  SetPercentLabel("0%");
  SetProgressPosition(0);
  ShowOverallProgress(*this, book_);
}

bool MainWindow::SettleUnsavedTicks() {
  if (!HasUnsavedTicks()) return true;
  switch (dialogs_.AskToSave(texts::kUnsavedQuestion)) {
    case SaveAnswer::Save:
      return SaveShownTask(shownTask_);
    case SaveAnswer::Discard:
      return true;
    case SaveAnswer::Cancel:
      break;
  }
  return false;
}

bool MainWindow::HasUnsavedTicks() const {
  return checklist_->lessons().Ticks() != loadedTicks_ || checklist_->HasGivenDays() ||
         checklist_->HasEdits();
}

void MainWindow::ShowUnsavedSign() {
  const bool unsaved = HasUnsavedTicks();
  if (unsaved && unsavedSign_->isHidden()) Announce(*this, QStringLiteral("未保存"));
  unsavedSign_->setVisible(unsaved);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (SettleUnsavedTicks()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    QTimer::singleShot(0, this, &MainWindow::OfferConflictMerges);
    // A new day may have begun meanwhile.
    ShowDailyGoal();
  }
}

void MainWindow::OfferConflictMerges() {
  // Not over another window of the app, nor twice at once (a merge window's closing activates this one).
  if (offeringMerges_ || QApplication::activeModalWidget()) return;
  offeringMerges_ = true;
  const bool merged = quorlin::OfferConflictMerges(*this, dialogs_, book_, conflictOffers_);
  offeringMerges_ = false;
  if (merged) ShowStoreChanges(/*madeElsewhere=*/false);
}

void MainWindow::ShowStoreChanges(bool madeElsewhere) {
  StoreReadSnapshot snapshot;
  // A store gone, emptied, unreadable or too large for a moment shows nothing worth more than what is
  // shown: the plan and its unsaved ticks stay, said once, until a usable store is back.
  if (!book_.StoreIsUsable()) {
    if (!storeUnusableTold_) AppendLog(texts::kStoreUnusable);
    storeUnusableTold_ = true;
    return;
  }
  storeUnusableTold_ = false;
  storedDays_.reset();
  bool changed = false;
  std::vector<Text> names = book_.TaskNames();
  if (const std::vector<Text> items = TaskItems();
      !std::equal(items.begin() + 1, items.end(), names.begin(), names.end())) {
    changed = true;
    const auto kept = std::find(names.begin(), names.end(), SelectedTaskText());
    const int index = kept == names.end() ? 0 : static_cast<int>(kept - names.begin()) + 1;
    taskNames_->removeRows(1, taskNames_->Count() - 1);
    AddTaskItems(std::move(names));
    taskSelector_->setCurrentIndex(index);
    shownIndex_ = index;
  }
  if (shownIndex_ > 0 || RowCount() > 0) {
    ChosenPlan fresh = book_.Choose(shownTask_);
    if (!checklist_->HasEdits() && (fresh.plan.stamp != loadedStamp_ || fresh.plan.ticked != loadedTicks_)) {
      changed = true;
      std::vector<bool> ticks = RebaseTicks(checklist_->lessons().Texts().Texts(), loadedTicks_, Ticks(),
                                            fresh.plan.lessons.Texts(), fresh.plan.ticked);
      loadedTicks_ = fresh.plan.ticked;
      if (fresh.plan.stamp == loadedStamp_) {
        checklist_->lessons().SetTicks(std::move(ticks));
      } else {
        loadedStamp_ = fresh.plan.stamp;
        const int row = std::max(checklist_->CurrentLesson(), 0);
        checklist_->ShowRows(std::move(fresh.plan.lessons), std::move(ticks), std::move(fresh.plan.outline));
        checklist_->ShowRow(static_cast<size_t>(std::min(row, std::max(RowCount() - 1, 0))));
      }
      ShowUnsavedSign();
      const double percent = fresh.figures.Percent();
      SetPercentLabel(PercentText(percent) + "%");
      SetProgressPosition(WholePercent(percent));
    }
  }
  ShowOverallProgress(*this, book_);
  if (changed && madeElsewhere) AppendLog(texts::kStoreChanged);
}

void MainWindow::OpenDeleteTaskWindow() {
  if (!SettleUnsavedTicks()) return;
  AppendLog(texts::kDeleteAdvice);
  DeleteTaskWindow window(book_, dialogs_);
  connect(&window, &DeleteTaskWindow::Wrote, this,
          [this](const WriteNotes& notes) { ReportWriteNotes(*this, notes); });
  window.exec();
}

void MainWindow::OpenUpdateWindow() {
  AppendLog(texts::kOpeningUpdate);
  UpdateWindow window;
  window.exec();
}

void MainWindow::OpenOverviewWindow() {
  OverviewWindow window(book_, nullptr, settings_.DailyGoal());
  connect(&window, &OverviewWindow::Wrote, this,
          [this](const WriteNotes& notes) { ReportWriteNotes(*this, notes); });
  window.exec();
}

void MainWindow::AppendLog(std::string_view message) { log_->Append(message); }

void MainWindow::AppendLogOnce(std::string_view message) {
  if (std::find(onceMessages_.begin(), onceMessages_.end(), message) != onceMessages_.end()) return;
  onceMessages_.emplace_back(message);
  AppendLog(message);
}

const Text& MainWindow::LogText() const { return log_->LogText(); }

Text MainWindow::SelectedTaskText() const {
  const int index = taskSelector_->currentIndex();
  if (index < 0 || index >= taskNames_->Count()) return {};
  return taskNames_->Name(index);
}

std::vector<Text> MainWindow::TaskItems() const { return taskNames_->Names(); }

void MainWindow::AddTaskItem(std::string_view name) { taskNames_->Append({Text(name)}); }

void MainWindow::AddTaskItems(std::vector<Text> names) { taskNames_->Append(std::move(names)); }

void MainWindow::ShowPlan(Plan plan) {
  storedDays_.reset();
  loadedStamp_ = plan.stamp;
  loadedTicks_ = plan.ticked;
  checklist_->ShowRows(std::move(plan.lessons), std::move(plan.ticked), std::move(plan.outline));
  // Where the person stopped: the first lesson not yet done.
  if (const std::optional<size_t> row = FirstUnticked(checklist_->lessons().Ticks())) {
    checklist_->ShowRow(*row);
  }
}

void MainWindow::ShowSavedTicks(std::vector<bool> ticked) {
  storedDays_.reset();
  loadedTicks_ = ticked;
  checklist_->ForgetTickHistory();
  if (ticked != Ticks()) {
    checklist_->lessons().SetTicks(std::move(ticked));
  } else {
    ShowUnsavedSign();
  }
}

int MainWindow::RowCount() const { return checklist_->lessons().RowCount(); }

bool MainWindow::IsTicked(int row) const { return checklist_->lessons().IsTicked(row); }

std::vector<bool> MainWindow::Ticks() const { return checklist_->lessons().Ticks(); }

void MainWindow::SetPercentLabel(std::string_view text) { percentLabel_->setText(FromGbk(text)); }

void MainWindow::SetProgressPosition(int position) { progressBar_->setValue(std::clamp(position, 0, 100)); }

void MainWindow::SetChartValue(double value) {
  chart_->SetValue(value);
  // The overall figures follow every change of the store's ticks, and so does today's count.
  if (dailyGoal_) ShowDailyGoal();
}

std::filesystem::path MainWindow::DialogFileName() const {
  // The file chosen last, unless an export went to another folder since.
  const std::filesystem::path& folder = settings_.LastFolder();
  if (!dialogFileName_.empty() && dialogFileName_.parent_path() == folder) return dialogFileName_;
  return folder;
}

void MainWindow::SetDialogFileName(const std::filesystem::path& path) {
  dialogFileName_ = path;
  settings_.SetLastFolder(path.parent_path());
}

}  // namespace quorlin
