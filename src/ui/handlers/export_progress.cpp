#include "ui/handlers/export_progress.h"

#include "import/plan_export.h"
#include "store/file/atomic_file.h"
#include "store/profile/profile_cache.h"
#include "store/store_files.h"
#include "store/text/text_encoding.h"
#include "ui/texts/messages.h"

namespace quorlin {
namespace {

// The file name offered for every plan, in UTF-8.
constexpr std::string_view kAllPlansName = "Quorlin进度";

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
  // Never over the store or a copy kept of it, whatever name or link leads there.
  if (IsOneOfStoreFiles(book.Store().StorePath(), fileName)) {
    view.AppendLog(texts::kExportOntoStore);
    return;
  }
  // A file that is a link is written where the link leads, and stays a link, as the store is.
  const std::filesystem::path target = FinalTarget(fileName);
  if (!target.empty()) SweepLeftoverTemporaries(target.parent_path());
  if (target.empty() || !ReplaceFileAtomically(target, ExportPlans(plans, ExportFormatOf(fileName)))) {
    view.AppendLog(texts::kExportFailed);
    return;
  }
  view.AppendLog(Text(texts::kExportedBefore) + std::to_string(plans.size()) + Text(texts::kExportedPlans) +
                 ConvertUtf8ToGbk(fileName.string()));
}

}  // namespace quorlin
