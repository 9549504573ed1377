// The whole import of a large UTF-8 plan through the main window, from the button to the redrawn chart,
// read as a ratio against the least any import must do: read the plan, convert it to GBK with ICU, join
// its lines and replace a file atomically (a temporary file, flushed, renamed, and the folder flushed).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unicode/ucnv.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "peak_memory.h"
#include "plan_text.h"
#include "store/profile/profile_cache.h"
#include "ui/control_names.h"
#include "ui/windows/main_window.h"

namespace quorlin {
namespace {

// Dialogs that choose the plan file whenever the window asks for one.
class PlanFileDialogs : public NoDialogs {
 public:
  explicit PlanFileDialogs(std::filesystem::path plan) : plan_(std::move(plan)) {}
  bool OpenFile(std::filesystem::path& path) override {
    path = plan_;
    return true;
  }

 private:
  std::filesystem::path plan_;
};

std::filesystem::path WritePlanFile(const QTemporaryDir& dir, size_t bytes) {
  const std::filesystem::path path = RunDirectory(dir) / u8"英语语法.txt";
  std::ofstream(path, std::ios::binary) << MakePlan(bytes);
  return path;
}

// Importing into a store that does not hold the plan yet; the peak is how far the resident memory rose
// during the import, against the plan file's size.
void BM_ImportPlan(benchmark::State& state) {
  QTemporaryDir dir;
  const std::filesystem::path plan = WritePlanFile(dir, static_cast<size_t>(state.range(0)));
  const std::filesystem::path store = StoreFileIn(RunDirectory(dir));
  PlanFileDialogs dialogs(plan);
  MainWindow window(PlanBook(TaskStore(store)), dialogs);
  window.show();
  QCoreApplication::processEvents();
  auto* button = window.findChild<QPushButton*>(main_controls::kImportButton);
  PeakMemory memory;
  size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(store);
    ForgetProfile(store);
    memory.Start();
    state.ResumeTiming();
    button->click();
    QCoreApplication::processEvents();
    state.PauseTiming();
    peak = std::max(peak, memory.Rise());
    state.ResumeTiming();
  }
  const double planBytes = static_cast<double>(std::filesystem::file_size(plan));
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["peak_per_plan_byte"] = static_cast<double>(peak) / planBytes;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(planBytes));
  if (window.findChild<QComboBox*>(main_controls::kTaskSelector)->count() != 2)
    state.SkipWithError("the plan was not imported");
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Every line end becomes "|", one at the very end is dropped.
void JoinLines(std::string& text) {
  size_t written = 0;
  for (size_t read = 0; read < text.size(); ++read) {
    char c = text[read];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && read + 1 < text.size() && text[read + 1] == '\n') ++read;
      c = '|';
    }
    text[written++] = c;
  }
  text.resize(written);
  if (!text.empty() && text.back() == '|') text.pop_back();
}

bool ReplaceFile(const std::filesystem::path& path, const std::string& bytes, int folder) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written =
      write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
  close(fd);
  return written && rename(temporary.c_str(), path.c_str()) == 0 && fsync(folder) == 0;
}

// The peer, with its peak measured the same way.
void BM_BareImport(benchmark::State& state) {
  QTemporaryDir dir;
  const std::filesystem::path plan = WritePlanFile(dir, static_cast<size_t>(state.range(0)));
  const std::filesystem::path store = RunDirectory(dir) / "store.gbk";
  const int folder = open(RunDirectory(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  PeakMemory memory;
  size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(store);
    memory.Start();
    state.ResumeTiming();
    const std::string utf8 = ReadWholeFile(plan);
    std::string gbk(utf8.size() + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_convert("windows-936", "UTF-8", gbk.data(), static_cast<int32_t>(gbk.size()),
                                        utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) state.SkipWithError("the conversion failed");
    gbk.resize(static_cast<size_t>(length));
    JoinLines(gbk);
    if (!ReplaceFile(store, gbk, folder)) state.SkipWithError("the file write failed");
    state.PauseTiming();
    peak = std::max(peak, memory.Rise());
    state.ResumeTiming();
  }
  close(folder);
  const double planBytes = static_cast<double>(std::filesystem::file_size(plan));
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["peak_per_plan_byte"] = static_cast<double>(peak) / planBytes;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(planBytes));
}

constexpr int64_t kMiB = 1 << 20;
// 64 MiB is the largest plan an import takes; the plan may end up to 64 bytes past the size asked for.
constexpr int64_t kLargestPlan = 64 * kMiB - 64;
BENCHMARK(BM_ImportPlan)->ArgName("bytes")->Arg(8 * kMiB)->Arg(kLargestPlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareImport)->ArgName("bytes")->Arg(8 * kMiB)->Arg(kLargestPlan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlin
