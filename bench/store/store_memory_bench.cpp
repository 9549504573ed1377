// The memory a store's parse takes, per byte of the file: the most held while it is read and parsed
// (peak_per_byte) and what the parse keeps (kept_per_byte), the file's own bytes included. Each shape of
// file is also loaded by SimpleIni, whose figures are the peer's. The program counts every operator new.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "store/profile/profile_cache.h"
#include "support/heap_meter.h"
#include "support/temp_folder.h"

namespace {

constexpr size_t kFileBytes = size_t{32} << 20;

// The shapes of store file, each repeated to about 32 MiB: the line of `shape` for its number.
struct Shape {
  const char* name;
  std::function<std::string(size_t)> line;
};

const Shape kShapes[] = {
    {"line_breaks", [](size_t) { return std::string("\n"); }},
    {"comments", [](size_t) { return std::string("; a note\r\n"); }},
    {"tasks",
     [](size_t task) {
       std::string line = "[task " + std::to_string(task) + "]\r\n\xC4\xBF\xC2\xBC=";
       for (int lesson = 0; lesson < 20; ++lesson) {
         line += lesson > 0 ? "|lesson " : "lesson ";
         line += std::to_string(lesson);
       }
       return line + "\r\n\xD2\xD1\xCD\xEA\xB3\xC9=0,2,4,6,8\r\n";
     }},
    {"key_lines", [](size_t) { return std::string("k=1\n"); }},
    {"tiny_sections",
     [](size_t section) {
       std::string line = "[";
       line += std::to_string(section);
       return line += "]\n";
     }},
    {"one_name_sections", [](size_t) { return std::string("[a]\n"); }},
};

class ShapeFile {
 public:
  explicit ShapeFile(const Shape& shape) {
    std::string bytes;
    bytes.reserve(kFileBytes + 4096);
    for (size_t n = 0; bytes.size() < kFileBytes; ++n) bytes += shape.line(n);
    std::ofstream(Path(), std::ios::binary) << bytes;
    size_ = bytes.size();
  }
  std::filesystem::path Path() const { return folder_ / "store.ini"; }
  size_t Size() const { return size_; }

 private:
  quorlin::testing::TempFolder folder_;
  size_t size_ = 0;
};

const ShapeFile& FileOf(size_t shape) {
  static std::unique_ptr<ShapeFile> files[std::size(kShapes)];
  if (!files[shape]) files[shape] = std::make_unique<ShapeFile>(kShapes[shape]);
  return *files[shape];
}

// Measures `load`, which returns whatever holds the parse; it is dropped after the figures are taken.
template <typename Load>
void Measure(benchmark::State& state, Load load) {
  const size_t shape = static_cast<size_t>(state.range(0));
  const ShapeFile& file = FileOf(shape);
  state.SetLabel(kShapes[shape].name);
  size_t peak = 0;
  size_t kept = 0;
  for (auto _ : state) {
    quorlin::ForgetProfile(file.Path());
    const size_t before = quorlin::testing::HeapInUse();
    quorlin::testing::ResetHeapPeak();
    {
      auto parse = load(file.Path());
      kept = quorlin::testing::HeapInUse() - before;
      peak = quorlin::testing::HeapPeak() - before;
      benchmark::DoNotOptimize(parse);
    }
  }
  state.counters["peak_per_byte"] = static_cast<double>(peak) / static_cast<double>(file.Size());
  state.counters["kept_per_byte"] = static_cast<double>(kept) / static_cast<double>(file.Size());
}

void BM_StoreParseMemory(benchmark::State& state) {
  Measure(state, [](const std::filesystem::path& path) { return quorlin::LoadFromDisk(path).document; });
}

void BM_SimpleIniMemory(benchmark::State& state) {
  Measure(state, [](const std::filesystem::path& path) {
    auto ini = std::make_unique<CSimpleIniCaseA>();
    ini->LoadFile(path.c_str());
    return ini;
  });
}

void Shapes(benchmark::internal::Benchmark* benchmark) {
  benchmark->DenseRange(0, std::size(kShapes) - 1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StoreParseMemory)->Apply(Shapes);
BENCHMARK(BM_SimpleIniMemory)->Apply(Shapes);

}  // namespace
