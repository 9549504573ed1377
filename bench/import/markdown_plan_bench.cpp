// Reading a Markdown checklist against reading the same lessons as a plain .txt plan: read as the ratio
// BM_ReadMarkdownPlan / BM_ReadTextPlan at the same number of lessons.
#include <benchmark/benchmark.h>

#include <string>

#include "import/plan_file.h"
#include "plan_text.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

// The lessons of MakePlan, `items` of them, each line as is or as a task-list item (every third ticked),
// under a heading every 100 lessons.
std::string PlanFile(int items, bool markdown) {
  const std::string lines = MakePlan(static_cast<size_t>(items) * 40 + 4096);
  std::string file;
  size_t start = 0;
  for (int item = 0; item < items; ++item) {
    const size_t end = lines.find("\r\n", start);
    if (markdown && item % 100 == 0) file += "## 第" + std::to_string(item / 100 + 1) + "章\r\n\r\n";
    if (markdown) file += item % 3 == 0 ? "- [x] " : "- [ ] ";
    file.append(lines, start, end - start);
    file += "\r\n";
    if (markdown && item % 100 == 99) file += "\r\n";
    start = end + 2;
  }
  return file;
}

void ReadPlan(benchmark::State& state, bool markdown) {
  const int items = static_cast<int>(state.range(0));
  testing::TempFolder folder;
  const std::filesystem::path path = folder.Path() / (markdown ? "plan.md" : "plan.txt");
  testing::WriteBytes(path, PlanFile(items, markdown));
  for (auto _ : state) {
    const ImportOutcome read = ReadPlanFile(path);
    if (read.status != ImportStatus::Read || CountListElements(read.lessons, '|') != items)
      state.SkipWithError("the plan was not read whole");
  }
}

void BM_ReadTextPlan(benchmark::State& state) { ReadPlan(state, false); }
void BM_ReadMarkdownPlan(benchmark::State& state) { ReadPlan(state, true); }
BENCHMARK(BM_ReadTextPlan)->ArgName("lessons")->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMarkdownPlan)->ArgName("lessons")->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlin
