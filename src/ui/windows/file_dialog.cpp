#include "ui/windows/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace quorlin {

QString ChineseFileTypes::type(const QFileInfo& info) const {
  if (info.isRoot()) return QStringLiteral("驱动器");
  if (info.isDir()) return QStringLiteral("文件夹");
  if (info.isSymLink()) return QStringLiteral("快捷方式");
  const QString suffix = info.suffix();
  return suffix.isEmpty() ? QStringLiteral("文件") : QStringLiteral("%1 文件").arg(suffix.toUpper());
}

QVariant ChineseFileDetails::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
    return QIdentityProxyModel::data(index, role);
  const QFileInfo info = files->fileInfo(mapToSource(index));
  if (index.column() == 3) return info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  if (info.isDir()) return QString();
  const qint64 bytes = info.size();
  if (bytes < 1024) return QStringLiteral("%1 字节").arg(bytes);
  const char* units[] = {"KB", "MB", "GB", "TB"};
  double size = bytes / 1024.0;
  int unit = 0;
  for (; size >= 1024 && unit < 3; ++unit) size /= 1024;
  return QStringLiteral("%1 %2").arg(size, 0, 'f', 1).arg(QLatin1String(units[unit]));
}

void PrepareFileDialog(QFileDialog& dialog) {
  // One provider serves every dialog; the details are the dialog's own.
  static ChineseFileTypes types;
  dialog.setIconProvider(&types);
  dialog.setProxyModel(new ChineseFileDetails(&dialog));
  auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!details) return;
  // The size, kind and date columns as wide as their widest likely text and their title; the name takes
  // what is left of a dialog wide enough for all of them.
  const QFontMetrics metrics = details->fontMetrics();
  const int padding = 24;
  const QString samples[] = {QStringLiteral("1023.9 KB"), QStringLiteral("MARKDOWN 文件"),
                             QStringLiteral("2026-12-14 23:59")};
  QHeaderView* header = details->header();
  int columnsWidth = 0;
  for (int column = 1; column <= 3 && column < header->count(); ++column) {
    const QString title =
        details->model() ? details->model()->headerData(column, Qt::Horizontal).toString() : QString();
    const int width =
        std::max(metrics.horizontalAdvance(samples[column - 1]), metrics.horizontalAdvance(title)) + padding;
    header->resizeSection(column, width);
    columnsWidth += width;
  }
  const int nameWidth = metrics.horizontalAdvance(QLatin1Char('M')) * 28;
  header->resizeSection(0, nameWidth);
  // The side bar, the frame and the scroll bar beside the columns.
  const int width = columnsWidth + nameWidth + 260;
  dialog.resize(std::max(dialog.width(), width), std::max(dialog.height(), 440));
}

}  // namespace quorlin
