#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

#include "ui/interface_font.h"

namespace quorlin {

namespace {

// Windows' own Chinese interface fonts first; then those a Wine installation finds among the host's fonts.
// Qt's fallback on Windows does not reach them from the default "MS Shell Dlg 2" by itself. Families that
// carry Latin letters as well as Chinese come before a Latin-only one, so that a mixed text is laid out
// from one face: a second face costs its loading at start-up and makes the line taller.
constexpr const char* kPreferredFamilies[] = {
    "SimSun",           "Microsoft YaHei UI",  "Microsoft YaHei",
    "Noto Sans CJK SC", "WenQuanYi Micro Hei", "Droid Sans Fallback",
    "DejaVu Sans",
};

}  // namespace

QFont InterfaceFont() {
  QFont font = QApplication::font();
  font.setPointSize(9);
  const QStringList installed = QFontDatabase::families();
  QStringList families;
  for (const char* name : kPreferredFamilies) {
    const QString family = QString::fromLatin1(name);
    if (installed.contains(family, Qt::CaseInsensitive)) families << family;
  }
  if (!families.isEmpty()) font.setFamilies(families);
  return font;
}

}  // namespace quorlin
