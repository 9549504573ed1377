#include "ui/handlers/conflict_copies.h"

#include <algorithm>
#include <string>

#include "progress/conflict_copy.h"
#include "store/conflict_copies.h"
#include "store/text_encoding.h"
#include "ui/handlers/backups.h"
#include "ui/handlers/store_notes.h"

namespace quorlin {
namespace {

// "\r\n已合并冲突副本："
constexpr std::string_view kMerged = "\r\n\xD2\xD1\xBA\xCF\xB2\xA2\xB3\xE5\xCD\xBB\xB8\xB1\xB1\xBE\xA3\xBA";
// "\r\n《" and "》"
constexpr std::string_view kNameStart = "\r\n\xA1\xB6";
constexpr std::string_view kNameEnd = "\xA1\xB7";
// " 已加入"
constexpr std::string_view kPlanAdded = " \xD2\xD1\xBC\xD3\xC8\xEB";
// " 已删除"
constexpr std::string_view kPlanRemoved = " \xD2\xD1\xC9\xBE\xB3\xFD";
// " 新增勾选:"
constexpr std::string_view kTicksAdded = " \xD0\xC2\xD4\xF6\xB9\xB4\xD1\xA1:";
// " 取消勾选:"
constexpr std::string_view kTicksRemoved = " \xC8\xA1\xCF\xFB\xB9\xB4\xD1\xA1:";
// "\r\n冲突副本已移入 backups 文件夹"
constexpr std::string_view kMovedAway =
    "\r\n\xB3\xE5\xCD\xBB\xB8\xB1\xB1\xBE\xD2\xD1\xD2\xC6\xC8\xEB backups \xCE\xC4\xBC\xFE\xBC\xD0";
// "\r\n冲突副本未能移入 backups 文件夹，仍在原处"
constexpr std::string_view kNotMoved =
    "\r\n\xB3\xE5\xCD\xBB\xB8\xB1\xB1\xBE\xCE\xB4\xC4\xDC\xD2\xC6\xC8\xEB backups \xCE\xC4\xBC\xFE\xBC\xD0"
    "\xA3\xAC\xC8\xD4\xD4\xDA\xD4\xAD\xB4\xA6";
// "\r\n暂不合并冲突副本："
constexpr std::string_view kPutOff =
    "\r\n\xD4\xDD\xB2\xBB\xBA\xCF\xB2\xA2\xB3\xE5\xCD\xBB\xB8\xB1\xB1\xBE\xA3\xBA";
// "\r\n合并失败 无法读取冲突副本："
constexpr std::string_view kCopyUnreadable =
    "\r\n\xBA\xCF\xB2\xA2\xCA\xA7\xB0\xDC \xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xB3\xE5\xCD\xBB\xB8\xB1\xB1\xBE"
    "\xA3\xBA";
// "\r\n合并失败 无法写入配置文件"
constexpr std::string_view kMergeFailed =
    "\r\n\xBA\xCF\xB2\xA2\xCA\xA7\xB0\xDC \xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB\xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE";

Text FileNameOf(const std::filesystem::path& path) {
  const std::u8string name = path.filename().u8string();
  return ConvertUtf8ToGbk(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
}

// One line per plan the merge changed in the store.
void LogMergedPlans(MainView& view, const StoreMerge& merge) {
  for (const PlanMergeNote& note : merge.plans) {
    if (!note.writes) continue;
    Text line = Text(kNameStart) + note.name + Text(kNameEnd);
    if (note.fate == PlanFate::Removed) {
      line += kPlanRemoved;
    } else if (note.fate != PlanFate::Merged) {
      line += kPlanAdded;
    } else {
      line += Text(kTicksAdded) + std::to_string(note.merged.ticksAdded) + Text(kTicksRemoved) +
              std::to_string(note.merged.ticksRemoved);
    }
    view.AppendLog(line);
  }
}

// Merges one copy the person agreed to merge; true when the store now holds it.
bool MergeCopy(MainView& view, Dialogs& dialogs, const PlanBook& book, const std::filesystem::path& copy) {
  const ConflictMergeOutcome outcome = MergeConflictCopy(book.Store(), copy);
  ReportWriteNotes(view, outcome.notes);
  switch (outcome.status) {
    case ConflictMergeStatus::Merged:
      break;
    case ConflictMergeStatus::CopyUnreadable:
      view.AppendLog(Text(kCopyUnreadable) + FileNameOf(copy));
      return false;
    case ConflictMergeStatus::Busy:
      view.AppendLog(kMergeFailed);
      dialogs.ShowMessage(kStoreBusyMessage);
      return false;
    case ConflictMergeStatus::Failed:
      view.AppendLog(kMergeFailed);
      return false;
  }
  view.AppendLog(Text(kMerged) + FileNameOf(copy));
  LogMergedPlans(view, outcome.merge);
  view.AppendLog(outcome.movedTo ? kMovedAway : kNotMoved);
  return true;
}

}  // namespace

bool OfferConflictMerges(MainView& view, Dialogs& dialogs, const PlanBook& book,
                         std::vector<std::filesystem::path>& putOff) {
  bool changed = false;
  for (const std::filesystem::path& copy : FindConflictCopies(book.Store().StorePath())) {
    if (std::find(putOff.begin(), putOff.end(), copy) != putOff.end()) continue;
    const ConflictPreview preview = PreviewConflictCopy(book.Store(), copy);
    if (!preview.readable) {
      // Said once; a copy that cannot be read is not offered again in this run.
      view.AppendLog(Text(kCopyUnreadable) + FileNameOf(copy));
      putOff.push_back(copy);
      continue;
    }
    if (!dialogs.ConfirmConflictMerge(preview)) {
      view.AppendLog(Text(kPutOff) + FileNameOf(copy));
      putOff.push_back(copy);
      continue;
    }
    if (MergeCopy(view, dialogs, book, copy)) {
      changed = true;
    } else {
      putOff.push_back(copy);
    }
  }
  return changed;
}

}  // namespace quorlin
