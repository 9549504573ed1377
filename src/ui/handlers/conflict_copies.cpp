/*
 * Walks the conflict copies found beside the store and, for each one not already set aside,
 * previews it, asks whether to merge it, and merges it, logging each step. MergeCopy turns a merge
 * status into a CopyFate. OfferConflictMerges uses that fate to ask again, to record the copy in
 * the caller's ConflictOffers as put off or waiting, or to note that the store changed. The offers
 * lists outlive each call, so a copy stays skipped for as long as the caller keeps them.
 */
#include "ui/handlers/conflict_copies.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "progress/conflict_copy.h"
#include "store/conflict_copies.h"
#include "store/daily_backup.h"
#include "store/text/text_encoding.h"
#include "ui/handlers/backups.h"
#include "ui/handlers/store_notes.h"
#include "ui/texts/messages.h"

namespace quorlin {
namespace {

// Gives the path's file name in the store's text, for log lines.
Text FileNameOf(const std::filesystem::path& path) {
  const std::u8string name = path.filename().u8string();
  return ConvertUtf8ToGbk(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
}

// One line per plan the merge changed in the store, or whose target day it left as ours.
void LogMergedPlans(MainView& view, const StoreMerge& merge) {
  for (const PlanMergeNote& note : merge.plans) {
    // A plan the merge neither wrote nor left a target out of gets no line.
    if (!note.writes && !note.targetLeftOut) continue;
    Text line = Text(texts::kMergedPlanStart) + note.name + Text(texts::kNameEnd);
    if (note.fate == PlanFate::Removed) {
      line += texts::kPlanRemoved;
    } else if (note.fate != PlanFate::Merged) {
      line += texts::kPlanAdded;
    } else {
      line += Text(texts::kTicksAdded) + std::to_string(note.merged.ticksAdded) + Text(texts::kTicksRemoved) +
              std::to_string(note.merged.ticksRemoved);
    }
    if (note.targetLeftOut) line += Text(texts::kTargetLeftOutStart) + *note.targetLeftOut;
    if (note.renamedTo) line += Text(texts::kPlanRenamedBefore) + *note.renamedTo + Text(texts::kNameEnd);
    view.AppendLog(line);
  }
}

// What became of a copy the person agreed to merge.
enum class CopyFate { Merged, NotMerged, Waiting, ShowAgain };

// A copy gone from beside the store: merged by another instance when the backup folder has it.
void LogCopyGone(MainView& view, const PlanBook& book, const std::filesystem::path& copy) {
  // An error from the existence check counts as not found, so such a copy is logged as simply
  // gone.
  std::error_code error;
  const bool inBackups =
      std::filesystem::exists(BackupFolderOf(book.Store().StorePath()) / copy.filename(), error);
  view.AppendLog(Text(inBackups ? texts::kCopyMergedElsewhere : texts::kCopyGone) + FileNameOf(copy));
}

CopyFate MergeCopy(MainView& view, Dialogs& dialogs, const PlanBook& book, const ConflictPreview& preview) {
  const std::filesystem::path& copy = preview.copy;
  const ConflictMergeOutcome outcome = MergeConflictCopy(book.Store(), preview);
  ReportWriteNotes(view, outcome.notes);
  // Merged breaks out of the switch to the success logging below; every other status returns early
  // with its own fate.
  switch (outcome.status) {
    case ConflictMergeStatus::Merged:
      break;
    case ConflictMergeStatus::CopyUnreadable:
      view.AppendLog(Text(texts::kCopyUnreadable) + FileNameOf(copy));
      return CopyFate::NotMerged;
    case ConflictMergeStatus::CopyChanged:
      view.AppendLog(Text(texts::kCopyChanged) + FileNameOf(copy));
      return CopyFate::ShowAgain;
    case ConflictMergeStatus::CopyGone:
      LogCopyGone(view, book, copy);
      return CopyFate::NotMerged;
    case ConflictMergeStatus::Busy:
      view.AppendLog(Text(texts::kMergeWaits) + FileNameOf(copy));
      dialogs.ShowMessage(texts::kStoreBusyMessage);
      return CopyFate::Waiting;
    case ConflictMergeStatus::Failed:
      view.AppendLog(texts::kMergeFailed);
      return CopyFate::NotMerged;
  }
  view.AppendLog(Text(texts::kMerged) + FileNameOf(copy));
  LogMergedPlans(view, outcome.merge);
  if (outcome.keptAside) view.AppendLog(texts::kKeptAsideBefore);
  // The last line says whether the merged copy was moved away from beside the store.
  view.AppendLog(outcome.movedTo ? texts::kMovedAway : texts::kNotMoved);
  return CopyFate::Merged;
}

bool Listed(const std::vector<std::filesystem::path>& copies, const std::filesystem::path& copy) {
  return std::find(copies.begin(), copies.end(), copy) != copies.end();
}

}  // namespace

bool OfferConflictMerges(MainView& view, Dialogs& dialogs, const PlanBook& book, ConflictOffers& offers) {
  bool changed = false;
  for (const std::filesystem::path& copy : FindConflictCopies(book.Store().StorePath())) {
    // Copies already put off or waiting are skipped before any preview, so they are not read
    // again.
    if (Listed(offers.putOff, copy) || Listed(offers.waiting, copy)) continue;
    // The loop repeats only when the copy changed between its preview and the merge: it is
    // previewed and asked about afresh.
    for (;;) {
      const ConflictPreview preview = PreviewConflictCopy(book.Store(), copy);
      if (!preview.readable) {
        // Said once; a copy that cannot be read is not offered again in this run.
        view.AppendLog(Text(texts::kCopyUnreadable) + FileNameOf(copy));
        offers.putOff.push_back(copy);
        break;
      }
      if (!dialogs.ConfirmConflictMerge(preview)) {
        view.AppendLog(Text(texts::kPutOff) + FileNameOf(copy));
        offers.putOff.push_back(copy);
        break;
      }
      const CopyFate fate = MergeCopy(view, dialogs, book, preview);
      if (fate == CopyFate::ShowAgain) continue;
      if (fate == CopyFate::Merged) changed = true;
      // A copy that was not merged is put off for the rest of the run, while a busy store's copy
      // waits to be offered again.
      if (fate == CopyFate::NotMerged) offers.putOff.push_back(copy);
      if (fate == CopyFate::Waiting) offers.waiting.push_back(copy);
      break;
    }
  }
  return changed;
}

}  // namespace quorlin
