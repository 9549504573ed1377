#include "ui/style/application_style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/popup_escape_filter.h"
#include "ui/style/interface_font.h"
#include "ui/style/whole_frame_style.h"

namespace quorlin {

void ApplyApplicationStyle(QApplication& app) {
  app.setStyle(new WholeFrameStyle);
  QApplication::setFont(InterfaceFont());
  // Dates, day and month names and sizes in Qt's own controls (the calendar, the file dialog) are
  // written the Chinese way whatever the system's locale, like every other text.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  InstallQtChineseTranslations(app);
  app.installEventFilter(new PopupEscapeFilter(&app));
}

bool InstallQtChineseTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace quorlin
