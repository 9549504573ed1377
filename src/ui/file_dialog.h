#pragma once

#include <QFileIconProvider>
#include <QString>

class QFileDialog;

namespace quorlin {

// Names the kinds of files in Qt's own file dialog in Chinese ("文件夹", "TXT 文件"): Qt's Chinese
// translations leave them in English.
class ChineseFileTypes final : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override;
};

// Sets up a file dialog as the program's dialogs open: Chinese file kinds, and Qt's own dialog wide enough
// that its name, size, kind and date columns show whole.
void PrepareFileDialog(QFileDialog& dialog);

}  // namespace quorlin
