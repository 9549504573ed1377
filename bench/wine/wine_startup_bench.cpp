// Start-up of quorlin.exe under Wine to its visible window, against quorlin_bare_window.exe (a Qt window of
// the same size and caption with nothing in it) and against the same bare window showing one line of Chinese
// text, all started the same way: runs interleaved, in rotating order, on one Wine folder whose server
// stays up between them, as on a desktop where Wine already runs. Reports the medians and the ratios.
//
// Usage, under an X display, on the programs as shipped (stripped): the zip unpacked, with
// build/windows-app/bin/quorlin_bare_window.exe stripped and copied beside quorlin.exe, then
//   QUORLIN_WINDOWS_BIN=<that folder> xvfb-run -a build/bench/bench/wine/wine_startup_bench
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "startup/first_frame_clock.h"
#include "support/temp_folder.h"
#include "visible_window.h"

extern char** environ;

namespace quorlin {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::string_view kTitle = "TovrinKelmora";

std::string Wine() {
  for (const char* candidate : {"/usr/bin/wine64", "/usr/lib/wine/wine64"})
    if (std::filesystem::exists(candidate)) return candidate;
  throw std::runtime_error("wine64 not found");
}

pid_t Spawn(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + arguments[0]);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void WaitUntil(Display* display, bool shown) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (HasViewableWindow(display, kTitle) != shown) {
    if (Clock::now() > deadline) throw std::runtime_error("the window did not come or go");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Starts the program under Wine and returns the time to its visible window; then ends it.
double StartToWindow(Display* display, const std::filesystem::path& exe, const std::string& option = {}) {
  const auto start = Clock::now();
  std::vector<std::string> command{Wine(), exe.string()};
  if (!option.empty()) command.push_back(option);
  const pid_t pid = Spawn(command);
  WaitUntil(display, true);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  WaitUntil(display, false);
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One Wine folder for a benchmark, with its server kept up between the runs, as while a desktop runs other
// Windows programs, and a store in a fresh folder: the app starts as on a first day, with no tasks.
class WineSession {
 public:
  WineSession() {
    setenv("WINEPREFIX", prefix_.Path().c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("QUORLIN_STORE", Store().c_str(), 1);
    waitpid(Spawn({Wine(), "wineboot", "--init"}), nullptr, 0);
    waitpid(Spawn({Server(), "-p"}), nullptr, 0);
  }
  ~WineSession() { waitpid(Spawn({Server(), "-k"}), nullptr, 0); }

  std::filesystem::path Store() const { return data_.Path() / "tasks.ini"; }

 private:
  static std::string Server() {
    return std::filesystem::exists("/usr/bin/wineserver") ? "/usr/bin/wineserver"
                                                          : "/usr/lib/wine/wineserver64";
  }

  testing::TempFolder prefix_;
  testing::TempFolder data_;
};

std::filesystem::path WindowsBin() {
  const char* bin = std::getenv("QUORLIN_WINDOWS_BIN");
  return bin ? std::filesystem::absolute(bin) : std::filesystem::path();
}

// From the start of wine64 to the program's window viewable on the X display, seen from outside.
void BM_WineStartupAgainstBareWindow(benchmark::State& state) {
  const std::filesystem::path folder = WindowsBin();
  Display* display = XOpenDisplay(nullptr);
  if (folder.empty() || !display) {
    state.SkipWithError("needs QUORLIN_WINDOWS_BIN and an X display");
    return;
  }
  WineSession session;
  StartToWindow(display, folder / "quorlin_bare_window.exe");  // the first start fills the caches of both
  StartToWindow(display, folder / "quorlin.exe");

  // The three in turn, each iteration starting with the next one, so that none always follows another.
  std::vector<double> app, bare, label;
  int first = 0;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      switch ((first + i) % 3) {
        case 0:
          app.push_back(StartToWindow(display, folder / "quorlin.exe"));
          break;
        case 1:
          bare.push_back(StartToWindow(display, folder / "quorlin_bare_window.exe"));
          break;
        case 2:
          label.push_back(StartToWindow(display, folder / "quorlin_bare_window.exe", "--chinese-label"));
          break;
      }
    }
    first = (first + 1) % 3;
    state.SetIterationTime(app.back());
  }
  XCloseDisplay(display);
  state.counters["quorlin_ms"] = Median(app) * 1000;
  state.counters["bare_ms"] = Median(bare) * 1000;
  state.counters["chinese_label_ms"] = Median(label) * 1000;
  state.counters["ratio"] = Median(app) / Median(bare);
  state.counters["ratio_to_chinese_label"] = Median(app) / Median(label);
}
BENCHMARK(BM_WineStartupAgainstBareWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the start of wine64 to the program's own word that its first frame is painted (the line
// QUORLIN_REPORT_FIRST_FRAME asks for), as bench/startup times the Linux build.
void BM_WineFirstFrameAgainstBareWindow(benchmark::State& state) {
  const std::filesystem::path folder = WindowsBin();
  if (folder.empty() || !std::getenv("DISPLAY")) {
    state.SkipWithError("needs QUORLIN_WINDOWS_BIN and an X display");
    return;
  }
  WineSession session;
  const FirstFrameClock app(Wine(), (folder / "quorlin.exe").string());
  const FirstFrameClock bare(Wine(), (folder / "quorlin_bare_window.exe").string());
  app.Time(session.Store());
  bare.Time(session.Store());
  std::vector<double> appTimes, bareTimes;
  bool appFirst = true;
  for (auto _ : state) {
    for (const bool isApp : {appFirst, !appFirst}) {
      const auto time = (isApp ? app : bare).Time(session.Store());
      if (!time) {
        state.SkipWithError("a program did not say it painted its first frame");
        return;
      }
      (isApp ? appTimes : bareTimes).push_back(time->count());
    }
    appFirst = !appFirst;
    state.SetIterationTime(appTimes.back());
  }
  state.counters["quorlin_ms"] = Median(appTimes) * 1000;
  state.counters["bare_ms"] = Median(bareTimes) * 1000;
  state.counters["ratio"] = Median(appTimes) / Median(bareTimes);
}
BENCHMARK(BM_WineFirstFrameAgainstBareWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlin
