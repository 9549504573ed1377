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

void BM_WineStartupAgainstBareWindow(benchmark::State& state) {
  const char* bin = std::getenv("QUORLIN_WINDOWS_BIN");
  Display* display = XOpenDisplay(nullptr);
  if (!bin || !display) {
    state.SkipWithError("needs QUORLIN_WINDOWS_BIN and an X display");
    return;
  }
  const std::filesystem::path folder = std::filesystem::absolute(bin);
  testing::TempFolder prefix;
  testing::TempFolder data;
  setenv("WINEPREFIX", prefix.Path().c_str(), 1);
  setenv("WINEDEBUG", "-all", 1);
  // The store in a fresh folder: the app starts as on a first day, with no tasks.
  setenv("QUORLIN_STORE", (data.Path() / "tasks.ini").c_str(), 1);
  waitpid(Spawn({Wine(), "wineboot", "--init"}), nullptr, 0);
  // The server stays up between the runs, as while a desktop runs other Windows programs.
  const std::string server =
      std::filesystem::exists("/usr/bin/wineserver") ? "/usr/bin/wineserver" : "/usr/lib/wine/wineserver64";
  waitpid(Spawn({server, "-p"}), nullptr, 0);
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
  waitpid(Spawn({server, "-k"}), nullptr, 0);
  XCloseDisplay(display);
  state.counters["quorlin_ms"] = Median(app) * 1000;
  state.counters["bare_ms"] = Median(bare) * 1000;
  state.counters["chinese_label_ms"] = Median(label) * 1000;
  state.counters["ratio"] = Median(app) / Median(bare);
  state.counters["ratio_to_chinese_label"] = Median(app) / Median(label);
}
BENCHMARK(BM_WineStartupAgainstBareWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlin
