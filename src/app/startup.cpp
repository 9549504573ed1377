#include "app/startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include "app/command_line_answer.h"
#include "app/store_location.h"
#include "ui/style/application_style.h"

namespace quorlin {

void SetApplicationIdentity() {
  QCoreApplication::setApplicationName(QStringLiteral("Quorlin"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QUORLIN_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(QUORLIN_APP_ID));
}

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
  if (argc <= 1) return std::nullopt;
  QCoreApplication app(argc, argv);
  InstallQtChineseTranslations(app);
  QCommandLineParser parser;
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  // Qt's own options (-platform, -style, -session …) are unknown here and left to the window.
  parser.parse(app.arguments());
  if (parser.isSet(version)) {
    ShowCommandLineAnswer(QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion() + QLatin1Char('\n'));
    return 0;
  }
  // --help-all, which Qt's parser adds, answers like --help: the window's Qt options need a display.
  if (!parser.isSet(help) && !parser.isSet(QStringLiteral("help-all"))) return std::nullopt;
  parser.setApplicationDescription(
      QStringLiteral("学习计划进度记录。\n%1\n环境变量 %2 可指定其他存储文件。")
          .arg(DescribeStoreLocation(LocateStore()), QLatin1String(kStoreVariable)));
  ShowCommandLineAnswer(parser.helpText());
  return 0;
}

}  // namespace quorlin
