#include "ui/handlers/export_progress.h"

#include "import/plan_export.h"
#include "store/atomic_file.h"
#include "store/profile_cache.h"
#include "store/text_encoding.h"

namespace quorlin {
namespace {

// "\r\n已导出 " N " 个计划到 " path
constexpr std::string_view kExportedBefore = "\r\n\xD2\xD1\xB5\xBC\xB3\xF6 ";
constexpr std::string_view kExportedPlans = " \xB8\xF6\xBC\xC6\xBB\xAE\xB5\xBD ";
// "\r\n导出失败 无法写入文件"
constexpr std::string_view kExportFailed =
    "\r\n\xB5\xBC\xB3\xF6\xCA\xA7\xB0\xDC \xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB\xCE\xC4\xBC\xFE";
// "Quorlin进度" in UTF-8, the file name offered for every plan
constexpr std::string_view kAllPlansName = "Quorlin\xE8\xBF\x9B\xE5\xBA\xA6";

}  // namespace

void ExportProgress(MainView& view, Dialogs& dialogs, const PlanBook& book, std::string_view task,
                    std::filesystem::path& folder) {
  std::filesystem::path fileName =
      folder /
      std::filesystem::u8path(task.empty() ? std::string(kAllPlansName) : ConvertGbkToUtf8(task) + ".md");
  if (!dialogs.SaveFile(fileName)) return;
  folder = fileName.parent_path();

  std::vector<Plan> plans;
  {
    StoreReadSnapshot snapshot;  // every plan from one version of the store
    if (task.empty()) {
      for (const Text& name : book.TaskNames()) plans.push_back(book.Load(name));
    } else {
      plans.push_back(book.Load(task));
    }
  }
  // A file that is a link is written where the link leads, and stays a link, as the store is.
  const std::filesystem::path target = FinalTarget(fileName);
  if (!target.empty()) SweepLeftoverTemporaries(target.parent_path());
  if (target.empty() || !ReplaceFileAtomically(target, ExportPlans(plans, ExportFormatOf(fileName)))) {
    view.AppendLog(kExportFailed);
    return;
  }
  view.AppendLog(Text(kExportedBefore) + std::to_string(plans.size()) + Text(kExportedPlans) +
                 ConvertUtf8ToGbk(fileName.string()));
}

}  // namespace quorlin
