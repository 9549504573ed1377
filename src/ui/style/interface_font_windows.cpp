#include <windows.h>

#include <QApplication>
#include <QString>

#include "ui/style/interface_font.h"

namespace quorlin {

namespace {

// Windows' own Chinese interface fonts first; then those a Wine installation finds among the host's fonts.
// Qt's fallback on Windows does not reach them from the default "MS Shell Dlg 2" by itself. Each of them
// carries Latin letters as well as Chinese, so that every text is laid out from one face; DejaVu Sans, for
// Latin alone, is the last resort.
constexpr const wchar_t* kPreferredFamilies[] = {
    L"SimSun",           L"Microsoft YaHei UI",  L"Microsoft YaHei",
    L"Noto Sans CJK SC", L"WenQuanYi Micro Hei", L"Droid Sans Fallback",
    L"DejaVu Sans",
};

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one face is enough
}

// Asks the system for this one family. Qt's own font list would enumerate every family, and a family it
// does not find sends it through its fallback search: both cost a noticeable part of a second under Wine.
bool IsInstalled(const wchar_t* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
  HDC screen = GetDC(nullptr);
  bool found = false;
  EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace

QFont InterfaceFont() {
  QFont font = QApplication::font();
  font.setPointSize(9);
  for (const wchar_t* family : kPreferredFamilies) {
    if (IsInstalled(family)) {
      font.setFamily(QString::fromWCharArray(family));
      break;
    }
  }
  return font;
}

}  // namespace quorlin
