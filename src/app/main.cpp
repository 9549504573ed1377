#include <QApplication>
#include <cfenv>

#include "app/first_frame_report.h"
#include "app/startup.h"
#include "app/store_location.h"
#include "app/work_area_scale.h"
#include "store/task_store.h"
#include "ui/gbk_qt.h"
#include "ui/style/application_style.h"
#include "ui/windows/main_window.h"
#include "ui/windows/qt_dialogs.h"
#include "ui/windows/window_frame.h"

int main(int argc, char* argv[]) {
  // Round to nearest with every floating-point exception masked: 0/0 gives not-a-number, never a trap.
  std::fesetenv(FE_DFL_ENV);

  quorlin::SetApplicationIdentity();
  if (const std::optional<int> exitCode = quorlin::AnswerCommandLine(argc, argv)) return *exitCode;
  quorlin::FitScaleToWorkArea();

  QApplication app(argc, argv);
  quorlin::ApplyApplicationStyle(app);

  const quorlin::StoreLocation location = quorlin::LocateStore();
  quorlin::TaskStore store(location.file);
  // The store is read on the second core while the window builds its controls.
  store.ReadAhead();
  const std::optional<QString> problem = quorlin::PrepareStoreFolder(location);
  quorlin::QtDialogs dialogs;
  quorlin::MainWindow window(quorlin::PlanBook(std::move(store)), dialogs, nullptr,
                             quorlin::UserSettings(quorlin::LocateSettingsFile(location)));
  quorlin::CentreOnScreen(window);
  quorlin::ReportFirstFrame(window);
  window.show();
  // Said over the window before anything can be saved; what the store holds is still shown.
  if (problem) dialogs.ShowMessage(quorlin::ToGbk(*problem));
  return app.exec();
}
