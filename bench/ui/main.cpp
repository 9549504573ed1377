#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/startup.h"
#include "ui/style/application_style.h"

// The windows need one QApplication, named and styled like the application's.
int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  quorlin::SetApplicationIdentity();
  QApplication app(argc, argv);
  quorlin::ApplyApplicationStyle(app);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
