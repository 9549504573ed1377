/*
 * Merges a conflict copy of the store file back into the store. ReadCopy parses the copy,
 * ReadOtherVersions finds and loads a common backup as base, and MergeInto runs the merge against
 * it, or against no base when none loads. Merge writes the result through EditStoreFile, first
 * keeping a copy of the store when the merge takes anything away. It then moves the conflict copy
 * into the backups only if its bytes still match what was merged. A preview holds the copy as
 * shown, and merging from it is refused when the copy has changed since.
 */
#include "progress/conflict_copy.h"

#include <algorithm>
#include <system_error>

#include "store/conflict_copies.h"
#include "store/profile/profile_cache.h"
#include "store/store_copy.h"
#include "store/text/text_encoding.h"

namespace quorlin {
namespace {

// The two other versions a merge needs: the copy, and the common base when one can be read.
struct OtherVersions {
  std::shared_ptr<const ProfileDocument> theirs;
  std::optional<BackupCopy> base;
  std::optional<LoadedProfile> baseProfile;
};

OtherVersions ReadOtherVersions(const TaskStore& store, const std::filesystem::path& copy,
                                std::shared_ptr<const ProfileDocument> theirs) {
  // A base that does not load as Ready is dropped, so the merge works from two versions rather
  // than a partly read base.
  OtherVersions versions{std::move(theirs), CommonBackupOf(store.StorePath(), store.StorePath(), copy), {}};
  if (versions.base) {
    LoadedProfile base = LoadOnce(versions.base->path);
    if (base.state == StoreState::Ready) {
      versions.baseProfile = std::move(base);
    } else {
      versions.base.reset();
    }
  }
  return versions;
}

StoreMerge MergeInto(const StoreContents& ours, const OtherVersions& versions) {
  const StoreContents theirs(versions.theirs);
  if (!versions.baseProfile) return MergeStores(nullptr, ours, theirs);
  const StoreContents base(versions.baseProfile->document);
  return MergeStores(&base, ours, theirs);
}

// True when the merge takes away anything the store holds: a plan, a lesson or a tick.
bool TakesAway(const StoreMerge& merge) {
  // Only plans whose note writes count; a removal the merge would not write takes nothing away.
  return std::any_of(merge.plans.begin(), merge.plans.end(), [](const PlanMergeNote& note) {
    return note.writes &&
           (note.fate == PlanFate::Removed || note.merged.ticksRemoved > 0 || note.merged.lessonsRemoved > 0);
  });
}

bool HasNonAscii(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The copy as it is on disk now: its parse when it reads as a whole store.
struct CopyNow {
  ConflictMergeStatus status = ConflictMergeStatus::Merged;
  std::shared_ptr<const ProfileDocument> document;
};

CopyNow ReadCopy(const std::filesystem::path& copy) {
  std::error_code error;
  // A symlink counts as present even when it leads nowhere; it then fails to load and gives
  // CopyUnreadable rather than CopyGone.
  if (!std::filesystem::exists(std::filesystem::symlink_status(copy, error)))
    return {ConflictMergeStatus::CopyGone, nullptr};
  LoadedProfile loaded = LoadOnce(copy);
  if (!ReadsAsWholeStore(loaded)) return {ConflictMergeStatus::CopyUnreadable, nullptr};
  return {ConflictMergeStatus::Merged, std::move(loaded.document)};
}

ConflictMergeOutcome Merge(const TaskStore& store, const std::filesystem::path& copy,
                           std::shared_ptr<const ProfileDocument> theirs) {
  ConflictMergeOutcome outcome;
  const OtherVersions versions = ReadOtherVersions(store, copy, theirs);
  bool keptAside = true;
  bool keeps = false;
  const EditOutcome edit = EditStoreFile(
      store.StorePath(),
      [&](const LoadedProfile& current) {
        // The merge is redone against the store as read inside the edit, not as previewed; when it
        // writes nothing, no splices are given.
        outcome.merge = MergeInto(StoreContents(current.document), versions);
        if (!outcome.merge.Writes()) return Splices();
        return StoreMergeSplices(*current.document, outcome.merge);
      },
      [&](std::string_view original) {
        // Whatever the merge takes away can be had back: the store as it was is kept first.
        keeps = TakesAway(outcome.merge);
        // Returning false when the store could not be kept aside stops the write, and the outcome
        // below returns without Merged.
        keptAside = !keeps || KeepCopyOfStore(store.StorePath(), u8"合并前", original);
        return keptAside;
      });
  outcome.notes = edit.notes;
  if (edit.result == EditResult::Busy) {
    outcome.status = ConflictMergeStatus::Busy;
    return outcome;
  }
  if (!Succeeded(edit.result) || !keptAside) return outcome;
  outcome.status = ConflictMergeStatus::Merged;
  // Reported only when something was kept aside and the file was actually written.
  outcome.keptAside = keeps && edit.result == EditResult::Written;
  // A copy the sync tool rewrote meanwhile holds what was not merged: it stays to be offered again.
  const CopyNow after = ReadCopy(copy);
  // The copy is moved only when its bytes equal those merged; otherwise it stays to be offered
  // again.
  if (after.document && after.document->Bytes() == theirs->Bytes())
    outcome.movedTo = MoveIntoBackups(store.StorePath(), copy);
  return outcome;
}

}  // namespace

// Besides loading as Ready, a copy must end in a line break, and every section must hold both the
// lesson list and completion list keys; a copy with no sections passes.
bool ReadsAsWholeStore(const LoadedProfile& copy) {
  if (copy.state != StoreState::Ready) return false;
  const std::string_view bytes = copy.document->Bytes();
  if (bytes.empty() || (bytes.back() != '\n' && bytes.back() != '\r')) return false;
  // A copy read as GBK whose non-ASCII bytes are also valid UTF-8 could be read either way, so it
  // is refused.
  if (copy.encoding == StoreEncoding::Gbk && HasNonAscii(bytes) && DecodeStrictUtf8(bytes)) return false;
  const std::vector<std::string_view> sections = copy.document->SectionNameViews();
  return std::all_of(sections.begin(), sections.end(), [&](std::string_view section) {
    return copy.document->FindValue(section, kLessonListKey).has_value() &&
           copy.document->FindValue(section, kCompletionListKey).has_value();
  });
}

ConflictPreview PreviewConflictCopy(const TaskStore& store, const std::filesystem::path& copy) {
  ConflictPreview preview;
  preview.copy = copy;
  CopyNow now = ReadCopy(copy);
  preview.readable = now.document != nullptr;
  if (!preview.readable) return preview;
  preview.shown = now.document;
  const OtherVersions versions = ReadOtherVersions(store, copy, std::move(now.document));
  if (versions.base) preview.baseDate = Text(versions.base->date);
  // The preview is merged against the store as it is on disk now.
  preview.merge = MergeInto(StoreContents(LoadFromDisk(store.StorePath()).document), versions);
  return preview;
}

ConflictMergeOutcome MergeConflictCopy(const TaskStore& store, const ConflictPreview& preview) {
  const CopyNow now = ReadCopy(preview.copy);
  // The status is CopyGone or CopyUnreadable, as ReadCopy found.
  if (!now.document) return {now.status, {}, {}, false, {}};
  // Any change to the copy since the preview refuses the merge, so only what was shown is merged.
  if (!preview.shown || now.document->Bytes() != preview.shown->Bytes())
    return {ConflictMergeStatus::CopyChanged, {}, {}, false, {}};
  return Merge(store, preview.copy, preview.shown);
}

ConflictMergeOutcome MergeConflictCopy(const TaskStore& store, const std::filesystem::path& copy) {
  const CopyNow now = ReadCopy(copy);
  if (!now.document) return {now.status, {}, {}, false, {}};
  // Without a preview, the copy as it is on disk now is merged.
  return Merge(store, copy, now.document);
}

}  // namespace quorlin
