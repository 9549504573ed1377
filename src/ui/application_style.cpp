/*
 * Gives the application the Fusion style, a 9-point default font and Qt's own Chinese translations
 * from Qt's installed translations folder.
 */
#include "ui/application_style.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

namespace quorlin {

void ApplyApplicationStyle(QApplication& app) {
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QFont font = QApplication::font();
  font.setPointSize(9);
  QApplication::setFont(font);
  InstallQtChineseTranslations(app);
}

bool InstallQtChineseTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // On failure the translator is deleted at once rather than left as the application's child,
    // and the caller gets false.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace quorlin
