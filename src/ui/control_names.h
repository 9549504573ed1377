/*
 * Gathers, one namespace per window or dialog, the strings that the windows pass to setObjectName
 * on their controls and that other code looks controls up by. Renaming a string here changes the
 * name on both sides at once, but it breaks any lookup that spells the name out instead of using
 * these constants. A string may appear in more than one namespace, so a name says which control it
 * is only together with the window it is searched in.
 */
#pragma once

#include <QString>

// The object names of the windows' controls: the window gives them, and tests, scripts and screen readers
// find the controls by them.
namespace quorlin::main_controls {

// Shares its string with delete_controls::kTaskSelector, so a search for this box has to start
// from the main window.
inline const QString kTaskSelector = QStringLiteral("组合框1");
inline const QString kProgressBar = QStringLiteral("进度条1");
inline const QString kPercentLabel = QStringLiteral("标签1");
// The control holding the lesson rows.
inline const QString kChecklist = QStringLiteral("超级列表框1");
inline const QString kFileDialog = QStringLiteral("通用对话框1");
inline const QString kChart = QStringLiteral("柱状图控件1");
inline const QString kUpdateButton = QStringLiteral("按钮4");
inline const QString kImportButton = QStringLiteral("按钮_导入任务");
inline const QString kDeleteButton = QStringLiteral("按钮3");
inline const QString kLog = QStringLiteral("编辑框_日志");
inline const QString kMotto = QStringLiteral("编辑框1");
inline const QString kSaveButton = QStringLiteral("按钮5");
// Names the mark that shows while changes are not saved.
inline const QString kUnsavedSign = QStringLiteral("标签_未保存");
inline const QString kOverviewButton = QStringLiteral("按钮_进度总览");
inline const QString kHideDone = QStringLiteral("复选框_隐藏已完成");
inline const QString kDailyGoal = QStringLiteral("按钮_今日目标");
inline const QString kFindBox = QStringLiteral("编辑框_查找");
inline const QString kNoMatch = QStringLiteral("标签_无匹配");

}  // namespace quorlin::main_controls

namespace quorlin::delete_controls {

// The delete window's task box, set from this same string; index 0 there is a placeholder and not
// a task.
inline const QString kTaskSelector = QStringLiteral("组合框1");
inline const QString kConfirmButton = QStringLiteral("按钮1");

}  // namespace quorlin::delete_controls

namespace quorlin::plan_name_controls {

// PlanNameDialog gives kWindow to the dialog itself and kName to its line, so a search from the
// dialog finds the name line.
inline const QString kWindow = QStringLiteral("窗口_重命名计划");
inline const QString kName = QStringLiteral("编辑框_计划名");

}  // namespace quorlin::plan_name_controls

namespace quorlin::overview_controls {

// The progress overview window, which keeps its own kChart apart from main_controls::kChart.
inline const QString kWindow = QStringLiteral("窗口_进度总览");
inline const QString kChart = QStringLiteral("图表_每日完成");
inline const QString kChartTitle = QStringLiteral("标签_近12周");
inline const QString kStreak = QStringLiteral("标签_连续天数");
inline const QString kRecent = QStringLiteral("标签_近期完成");
inline const QString kGoalStreak = QStringLiteral("标签_目标连续天数");
inline const QString kTable = QStringLiteral("表格_总览");
inline const QString kTargetLabel = QStringLiteral("标签_目标日期");
inline const QString kTargetDate = QStringLiteral("日期_目标");
inline const QString kSetTargetButton = QStringLiteral("按钮_设定目标");
inline const QString kClearTargetButton = QStringLiteral("按钮_清除目标");
inline const QString kNote = QStringLiteral("标签_提示");

}  // namespace quorlin::overview_controls

namespace quorlin::restore_controls {

// The controls of the window that lists backups and restores one.
inline const QString kBackupList = QStringLiteral("列表_备份");
inline const QString kRestoreButton = QStringLiteral("按钮_恢复");
inline const QString kCloseButton = QStringLiteral("按钮_关闭");

}  // namespace quorlin::restore_controls

namespace quorlin::merge_controls {

// The window that shows a summary and a list of changes before merging, or puts the merge off.
inline const QString kSummary = QStringLiteral("标签_合并摘要");
inline const QString kChanges = QStringLiteral("列表_合并内容");
inline const QString kMergeButton = QStringLiteral("按钮_合并");
inline const QString kLaterButton = QStringLiteral("按钮_暂不");

}  // namespace quorlin::merge_controls

namespace quorlin::plan_update_controls {

// The window that lists how a plan's lessons, chapters and links change before it is updated.
inline const QString kSummary = QStringLiteral("标签_更新摘要");
inline const QString kLessons = QStringLiteral("列表_课程变化");
inline const QString kOutlineChanges = QStringLiteral("标签_章节链接变化");
inline const QString kUpdateButton = QStringLiteral("按钮_更新");
inline const QString kCancelButton = QStringLiteral("按钮_取消");

}  // namespace quorlin::plan_update_controls

namespace quorlin::done_day_controls {

// The window where a lesson's done day is picked from a calendar.
inline const QString kWindow = QStringLiteral("窗口_完成日期");
inline const QString kLesson = QStringLiteral("标签_课程");
inline const QString kCalendar = QStringLiteral("日历_完成日期");
inline const QString kOkButton = QStringLiteral("按钮_确定");
inline const QString kCancelButton = QStringLiteral("按钮_取消");

}  // namespace quorlin::done_day_controls

namespace quorlin::update_controls {

// These repeat strings that main_controls also uses, kPercentLabel's and kMotto's, so they only
// find the right control when searched from the update window.
inline const QString kNote = QStringLiteral("标签1");
inline const QString kLink = QStringLiteral("编辑框1");
inline const QString kMotto = QStringLiteral("标签3");

}  // namespace quorlin::update_controls

// The buttons of the message boxes that ask before going on.
namespace quorlin::dialog_controls {

// kCancelButton here uses the same string as the cancel buttons of plan_update_controls and
// done_day_controls.
inline const QString kSaveButton = QStringLiteral("按钮_保存");
inline const QString kDiscardButton = QStringLiteral("按钮_不保存");
inline const QString kCancelButton = QStringLiteral("按钮_取消");
inline const QString kConfirmButton = QStringLiteral("按钮_确认");

}  // namespace quorlin::dialog_controls
