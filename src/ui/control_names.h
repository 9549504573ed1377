#pragma once

#include <QString>

// The object names of the windows' controls: the window gives them, and tests, scripts and screen readers
// find the controls by them.
namespace quorlin::main_controls {

inline const QString kTaskSelector = QStringLiteral("组合框1");
inline const QString kProgressBar = QStringLiteral("进度条1");
inline const QString kPercentLabel = QStringLiteral("标签1");
inline const QString kChecklist = QStringLiteral("超级列表框1");
inline const QString kFileDialog = QStringLiteral("通用对话框1");
inline const QString kChart = QStringLiteral("柱状图控件1");
inline const QString kUpdateButton = QStringLiteral("按钮4");
inline const QString kImportButton = QStringLiteral("按钮_导入任务");
inline const QString kDeleteButton = QStringLiteral("按钮3");
inline const QString kLog = QStringLiteral("编辑框_日志");
inline const QString kMotto = QStringLiteral("编辑框1");
inline const QString kSaveButton = QStringLiteral("按钮5");
inline const QString kUnsavedSign = QStringLiteral("标签_未保存");
inline const QString kOverviewButton = QStringLiteral("按钮_进度总览");
inline const QString kHideDone = QStringLiteral("复选框_隐藏已完成");
inline const QString kFindBox = QStringLiteral("编辑框_查找");
inline const QString kNoMatch = QStringLiteral("标签_无匹配");

}  // namespace quorlin::main_controls

namespace quorlin::delete_controls {

inline const QString kTaskSelector = QStringLiteral("组合框1");
inline const QString kConfirmButton = QStringLiteral("按钮1");

}  // namespace quorlin::delete_controls
