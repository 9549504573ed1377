#include "ui/handlers/conflict_copies.h"

#include <algorithm>
#include <string>

#include "progress/conflict_copy.h"
#include "store/conflict_copies.h"
#include "store/text/text_encoding.h"
#include "ui/handlers/backups.h"
#include "ui/handlers/store_notes.h"
#include "ui/texts/messages.h"

namespace quorlin {
namespace {

Text FileNameOf(const std::filesystem::path& path) {
  const std::u8string name = path.filename().u8string();
  return ConvertUtf8ToGbk(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
}

// One line per plan the merge changed in the store.
void LogMergedPlans(MainView& view, const StoreMerge& merge) {
  for (const PlanMergeNote& note : merge.plans) {
    if (!note.writes) continue;
    Text line = Text(texts::kMergedPlanStart) + note.name + Text(texts::kNameEnd);
    if (note.fate == PlanFate::Removed) {
      line += texts::kPlanRemoved;
    } else if (note.fate != PlanFate::Merged) {
      line += texts::kPlanAdded;
    } else {
      line += Text(texts::kTicksAdded) + std::to_string(note.merged.ticksAdded) + Text(texts::kTicksRemoved) +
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
      view.AppendLog(Text(texts::kCopyUnreadable) + FileNameOf(copy));
      return false;
    case ConflictMergeStatus::Busy:
      view.AppendLog(texts::kMergeFailed);
      dialogs.ShowMessage(texts::kStoreBusyMessage);
      return false;
    case ConflictMergeStatus::Failed:
      view.AppendLog(texts::kMergeFailed);
      return false;
  }
  view.AppendLog(Text(texts::kMerged) + FileNameOf(copy));
  LogMergedPlans(view, outcome.merge);
  view.AppendLog(outcome.movedTo ? texts::kMovedAway : texts::kNotMoved);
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
      view.AppendLog(Text(texts::kCopyUnreadable) + FileNameOf(copy));
      putOff.push_back(copy);
      continue;
    }
    if (!dialogs.ConfirmConflictMerge(preview)) {
      view.AppendLog(Text(texts::kPutOff) + FileNameOf(copy));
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
