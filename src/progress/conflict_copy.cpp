#include "progress/conflict_copy.h"

#include "store/conflict_copies.h"
#include "store/profile/profile_cache.h"
#include "store/store_copy.h"

namespace quorlin {
namespace {

// The two other versions a merge needs: the copy, and the common base when one can be read.
struct OtherVersions {
  LoadedProfile theirs;
  std::optional<BackupCopy> base;
  std::optional<LoadedProfile> baseProfile;
};

OtherVersions ReadOtherVersions(const TaskStore& store, const std::filesystem::path& copy) {
  OtherVersions versions{LoadFromDisk(copy), CommonBackupOf(store.StorePath(), store.StorePath(), copy), {}};
  if (versions.base) {
    LoadedProfile base = LoadFromDisk(versions.base->path);
    if (base.state == StoreState::Ready) {
      versions.baseProfile = std::move(base);
    } else {
      versions.base.reset();
    }
  }
  return versions;
}

StoreMerge MergeInto(const StoreContents& ours, const OtherVersions& versions) {
  const StoreContents theirs(versions.theirs.document);
  if (!versions.baseProfile) return MergeStores(nullptr, ours, theirs);
  const StoreContents base(versions.baseProfile->document);
  return MergeStores(&base, ours, theirs);
}

bool RemovesPlans(const StoreMerge& merge) {
  for (const PlanMergeNote& note : merge.plans) {
    if (note.writes && note.fate == PlanFate::Removed) return true;
  }
  return false;
}

}  // namespace

ConflictPreview PreviewConflictCopy(const TaskStore& store, const std::filesystem::path& copy) {
  ConflictPreview preview;
  preview.copy = copy;
  const OtherVersions versions = ReadOtherVersions(store, copy);
  preview.readable = versions.theirs.state == StoreState::Ready;
  if (!preview.readable) return preview;
  if (versions.base) preview.baseDate = Text(versions.base->date);
  preview.merge = MergeInto(StoreContents(LoadFromDisk(store.StorePath()).document), versions);
  return preview;
}

ConflictMergeOutcome MergeConflictCopy(const TaskStore& store, const std::filesystem::path& copy) {
  ConflictMergeOutcome outcome;
  const OtherVersions versions = ReadOtherVersions(store, copy);
  if (versions.theirs.state != StoreState::Ready) {
    outcome.status = ConflictMergeStatus::CopyUnreadable;
    return outcome;
  }
  bool keptAside = true;
  const EditOutcome edit = EditStoreFile(store.StorePath(), [&](const LoadedProfile& current) {
    outcome.merge = MergeInto(StoreContents(current.document), versions);
    Splices changes;
    if (!outcome.merge.Writes()) return changes;
    const std::string_view bytes = current.document->Bytes();
    // A plan the other computer deleted goes; the store as it was is kept first, as a deletion here does.
    if (RemovesPlans(outcome.merge) && !KeepCopyOfStore(store.StorePath(), u8"合并前", bytes)) {
      keptAside = false;
      return changes;
    }
    std::string merged = ApplyStoreMerge(bytes, outcome.merge);
    if (merged != bytes) changes.push_back({0, bytes.size(), std::move(merged)});
    return changes;
  });
  outcome.notes = edit.notes;
  if (edit.result == EditResult::Busy) {
    outcome.status = ConflictMergeStatus::Busy;
    return outcome;
  }
  if (!Succeeded(edit.result) || !keptAside) return outcome;
  outcome.status = ConflictMergeStatus::Merged;
  outcome.movedTo = MoveIntoBackups(store.StorePath(), copy);
  return outcome;
}

}  // namespace quorlin
