#pragma once

#include <QFileIconProvider>
#include <QIdentityProxyModel>
#include <QString>

class QFileDialog;

namespace quorlin {

// Names the kinds of files in Qt's own file dialog in Chinese ("文件夹", "TXT 文件"): Qt's Chinese
// translations leave them in English.
class ChineseFileTypes final : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override;
};

// Writes the sizes and dates of Qt's own file dialog in Chinese ("12 字节", "2026-12-14 09:30"): Qt writes
// them in the system's locale, English under the C locale.
class ChineseFileDetails final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// Sets up a file dialog as the program's dialogs open: Chinese file kinds, sizes and dates, and Qt's own
// dialog wide enough that its name, size, kind and date columns show whole.
void PrepareFileDialog(QFileDialog& dialog);

}  // namespace quorlin
