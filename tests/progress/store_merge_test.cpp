// Merging a conflict copy into the store: which plans stay, come or go, the bytes written, and the whole
// step on files (one write, the copy moved into the backup folder).
#include "progress/store_merge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "progress/conflict_copy.h"
#include "progress/plan_book.h"
#include "store/daily_backup.h"
#include "store/profile/profile_document.h"
#include "store/store_copy.h"
#include "support/fixed_clock.h"
#include "support/gbk.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::Gbk;

StoreContents Contents(std::string_view bytes) {
  return StoreContents(std::make_shared<const ProfileDocument>(std::string(bytes)));
}

// A section as the app writes it: lessons, completion list and, when given, dates.
std::string Section(std::string_view name, std::string_view lessons, std::string_view done,
                    std::string_view dates = {}) {
  std::string section = "[" + std::string(name) + "]\r\n" + Gbk(u8"目录=") + std::string(lessons) + "\r\n" +
                        Gbk(u8"已完成=") + std::string(done) + "\r\n";
  if (!dates.empty()) section += Gbk(u8"完成日期=") + std::string(dates) + "\r\n";
  return section;
}

const PlanMergeNote* NoteOf(const StoreMerge& merge, std::string_view name) {
  for (const PlanMergeNote& note : merge.plans) {
    if (note.name == name) return &note;
  }
  return nullptr;
}

struct FateCase {
  const char* what;
  bool withBase;
  std::string base;
  std::string ours;
  std::string theirs;
  PlanFate fate;
  bool writes;
};

TEST(StoreMergeTest, APlanOneSideDeletedGoesUnlessTheOtherChangedIt) {
  const std::string p = Section("p", "a|b", "");
  const std::string pTicked = Section("p", "a|b", "1");
  const std::string other = Section("o", "x", "");
  const std::vector<FateCase> cases = {
      {"deleted there, unchanged here: removed", true, p + other, p + other, other, PlanFate::Removed, true},
      {"deleted there, ticked here: kept with a note", true, p + other, pTicked + other, other,
       PlanFate::KeptDeletedThere, false},
      {"deleted here, unchanged there: stays deleted", true, p + other, other, p + other,
       PlanFate::StaysDeleted, false},
      {"deleted here, ticked there: added back with a note", true, p + other, other, pTicked + other,
       PlanFate::AddedDeletedHere, true},
      {"new there: added", true, other, other, p + other, PlanFate::Added, true},
      {"new here: kept", true, other, p + other, other, PlanFate::Kept, false},
      {"no base: only here stays", false, "", p + other, other, PlanFate::Kept, false},
      {"no base: only there is added", false, "", other, p + other, PlanFate::Added, true},
  };
  for (const FateCase& c : cases) {
    SCOPED_TRACE(c.what);
    const StoreContents base = Contents(c.base);
    const StoreMerge merge = MergeStores(c.withBase ? &base : nullptr, Contents(c.ours), Contents(c.theirs));
    EXPECT_EQ(merge.hasBase, c.withBase);
    ASSERT_EQ(merge.plans.size(), 1u);
    const PlanMergeNote& note = merge.plans[0];
    EXPECT_EQ(note.name, "p");
    EXPECT_EQ(note.fate, c.fate);
    EXPECT_EQ(note.writes, c.writes);
  }
}

TEST(StoreMergeTest, WritesTheMergedTicksDatesAndPlansIntoOurBytes) {
  const std::string base = Section("p", "a|b|c", "0", "2026-12-01") + Section("gone", "g", "");
  const std::string ours = "; kept as it is\r\n" + Section("p", "a|b|c", "0,1", "2026-12-01,2026-12-10") +
                           Section("gone", "g", "") + Section("same", "s", "0");
  const std::string theirs = Section("same", "s", "0") + Section("P", "a|b|c", "2", "2026-12-11") +
                             Section("new", "n1|n2", "1", "2026-12-09") + Gbk(u8"目标日期=2027-01-31\r\n");
  const StoreContents baseContents = Contents(base);
  const StoreMerge merge = MergeStores(&baseContents, Contents(ours), Contents(theirs));
  ASSERT_TRUE(merge.Writes());
  ASSERT_NE(NoteOf(merge, "p"), nullptr);
  EXPECT_EQ(NoteOf(merge, "same"), nullptr);  // alike on both sides: not listed

  // "a" was unticked there, "b" ticked here, "c" ticked there; "gone" was deleted there; "new" came.
  EXPECT_EQ(ApplyStoreMerge(ours, merge),
            "; kept as it is\r\n" + Section("p", "a|b|c", "1,2", "2026-12-10,2026-12-11") +
                Section("same", "s", "0") + Section("new", "n1|n2", "1", "2026-12-09") +
                Gbk(u8"目标日期=2027-01-31\r\n"));
}

// A plan renamed on one computer and ticked on the other ends up renamed with the ticks, whichever side
// renamed it; a plan deleted on one side with another of the same lessons added is not taken for it.
TEST(StoreMergeTest, APlanRenamedOnOneSideAndTickedOnTheOtherIsRenamedWithTheTicks) {
  const std::string base = Section("old", "a|b|c", "0", "2026-12-01") + Section("x", "x", "");
  const std::string renamed = Section("new", "a|b|c", "0", "2026-12-01") + Section("x", "x", "");
  const std::string ticked = Section("old", "a|b|c", "0,2", "2026-12-01,2026-12-11") + Section("x", "x", "");
  const std::string expected =
      Section("new", "a|b|c", "0,2", "2026-12-01,2026-12-11") + Section("x", "x", "");
  const StoreContents baseContents = Contents(base);
  EXPECT_EQ(ApplyStoreMerge(renamed, MergeStores(&baseContents, Contents(renamed), Contents(ticked))),
            expected);
  EXPECT_EQ(ApplyStoreMerge(ticked, MergeStores(&baseContents, Contents(ticked), Contents(renamed))),
            expected);
  // Without a base, nothing tells a rename from two plans.
  const StoreMerge unbased = MergeStores(nullptr, Contents(renamed), Contents(ticked));
  ASSERT_NE(NoteOf(unbased, "old"), nullptr);
  EXPECT_EQ(NoteOf(unbased, "old")->fate, PlanFate::Added);
}

TEST(StoreMergeTest, WithoutABaseTheTicksAreJoined) {
  const std::string ours = Section("p", "a|b|c", "0");
  const std::string theirs = Section("p", "c|b|a", "0");  // "c" ticked there, lessons in another order
  const StoreMerge merge = MergeStores(nullptr, Contents(ours), Contents(theirs));
  EXPECT_FALSE(merge.hasBase);
  EXPECT_EQ(ApplyStoreMerge(ours, merge), Section("p", "a|b|c", "0,2"));
}

// Three versions of a store in a folder of their own: the day's backup both grew from, the store here and
// a conflict copy from there; merged.
ConflictMergeOutcome MergeThreeVersions(const testing::TempFolder& folder, std::string_view base,
                                        std::string_view ours, std::string_view theirs) {
  const auto ago = [](int hours) {
    return std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours);
  };
  const auto write = [](const std::filesystem::path& path, std::string_view bytes, auto when) {
    testing::WriteBytes(path, bytes);
    std::filesystem::last_write_time(path, when);
  };
  std::filesystem::create_directories(folder.Path() / "backups");
  write(folder.Path() / "backups" / u8"Quorlin配置文件-2026-12-10.ini", base, ago(10));
  write(StoreFileIn(folder.Path()), ours, ago(2));
  write(folder.Path() / u8"Quorlin配置文件-LAPTOP.ini", theirs, ago(3));
  return MergeConflictCopy(TaskStore(StoreFileIn(folder.Path())),
                           folder.Path() / u8"Quorlin配置文件-LAPTOP.ini");
}

class ConflictCopyTest : public ::testing::Test {
 protected:
  void Write(const std::filesystem::path& path, std::string_view bytes,
             std::filesystem::file_time_type when) const {
    testing::WriteBytes(path, bytes);
    std::filesystem::last_write_time(path, when);
  }

  testing::TempFolder dir;
  TaskStore store{StoreFileIn(dir.Path())};
  std::filesystem::path copy = dir.Path() / u8"Quorlin配置文件 (conflicted copy 2026-12-13 101500).ini";
  std::filesystem::file_time_type now = std::filesystem::file_time_type::clock::now();
};

TEST_F(ConflictCopyTest, MergesOverTheNewestBackupOlderThanBothAndMovesTheCopyAway) {
  const testing::FixedClock clock(testing::D("2026-12-13"));
  std::filesystem::create_directories(dir.Path() / "backups");
  const auto hours = [&](int count) { return now - std::chrono::hours(count); };
  // The common base, an older copy and one written after the copy's change, which is no base.
  Write(dir.Path() / "backups" / u8"Quorlin配置文件-2026-12-10.ini", Section("p", "a|b", ""), hours(72));
  Write(dir.Path() / "backups" / u8"Quorlin配置文件-2026-12-11.ini", Section("p", "a|b", "0"), hours(48));
  Write(dir.Path() / "backups" / u8"Quorlin配置文件-2026-12-12.ini", Section("p", "a|b", "1"), hours(1));
  Write(store.StorePath(), Section("p", "a|b", "1"), hours(2));  // "a" unticked here, "b" ticked
  Write(copy, Section("p", "a|b", "0"), hours(3));               // as the base

  const ConflictPreview preview = PreviewConflictCopy(store, copy);
  ASSERT_TRUE(preview.readable);
  EXPECT_EQ(preview.baseDate, Text("2026-12-11"));

  const ConflictMergeOutcome outcome = MergeConflictCopy(store, copy);
  ASSERT_EQ(outcome.status, ConflictMergeStatus::Merged);
  // The untick here stands: a union would have put "a" back.
  EXPECT_EQ(testing::ReadBytes(store.StorePath()), Section("p", "a|b", "1"));
  ASSERT_TRUE(outcome.movedTo);
  EXPECT_EQ(*outcome.movedTo, dir.Path() / "backups" / copy.filename());
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(testing::ReadBytes(*outcome.movedTo), Section("p", "a|b", "0"));
}

TEST_F(ConflictCopyTest, AnUnreadableCopyChangesNothing) {
  testing::WriteBytes(store.StorePath(), Section("p", "a", ""));
  std::filesystem::create_directory(copy);  // a folder of that name cannot be read as a store
  EXPECT_EQ(MergeConflictCopy(store, copy).status, ConflictMergeStatus::CopyUnreadable);
  EXPECT_EQ(testing::ReadBytes(store.StorePath()), Section("p", "a", ""));
  EXPECT_TRUE(std::filesystem::is_directory(copy));
}

TEST_F(ConflictCopyTest, KeepsTheStoreAsItWasBeforeRemovingAPlan) {
  const auto hours = [&](int count) { return now - std::chrono::hours(count); };
  std::filesystem::create_directories(dir.Path() / "backups");
  Write(dir.Path() / "backups" / u8"Quorlin配置文件-2026-12-10.ini",
        Section("p", "a", "") + Section("q", "b", ""), hours(10));
  Write(store.StorePath(), Section("p", "a", "") + Section("q", "b", "0"), hours(2));
  Write(copy, Section("q", "b", ""), hours(3));  // "p" deleted on the other computer
  ASSERT_EQ(MergeConflictCopy(store, copy).status, ConflictMergeStatus::Merged);
  EXPECT_EQ(testing::ReadBytes(store.StorePath()), Section("q", "b", "0"));
  int keptAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    if (entry.path().filename().u8string().find(u8"合并前") != std::u8string::npos) ++keptAside;
  }
  EXPECT_EQ(keptAside, 1);
}

TEST_F(ConflictCopyTest, ACopyThatIsNoWholeStoreIsRefusedAndChangesNothing) {
  const auto hours = [&](int count) { return now - std::chrono::hours(count); };
  const std::string lessons = Gbk(u8"第1课|第2课|第3课|第4课|第5课|第6课");
  std::filesystem::create_directories(dir.Path() / "backups");
  Write(dir.Path() / "backups" / u8"Quorlin配置文件-2026-12-10.ini", Section("p", lessons, "0"), hours(10));
  const std::string ours = Section("p", lessons, "0,1,2,3,4,5");
  const std::string whole = Section("p", lessons, "0,1");
  const struct {
    const char* what;
    std::string copy;
  } cases[] = {
      {"cut inside a line", whole.substr(0, 30)},
      {"cut after the lesson list", whole.substr(0, whole.find(Gbk(u8"已完成")))},
      {"a section without a lesson list", whole + "[q]\r\n" + Gbk(u8"已完成=0") + "\r\n"},
      {"UTF-8 without a byte-order mark",
       "[p]\r\n" + std::string(reinterpret_cast<const char*>(u8"目录=第1课")) + "\r\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(store.StorePath(), ours, hours(2));
    Write(copy, c.copy, hours(3));
    EXPECT_FALSE(PreviewConflictCopy(store, copy).readable);
    EXPECT_EQ(MergeConflictCopy(store, copy).status, ConflictMergeStatus::CopyUnreadable);
    EXPECT_EQ(testing::ReadBytes(store.StorePath()), ours);
    EXPECT_EQ(testing::ReadBytes(copy), c.copy);
  }
}

TEST_F(ConflictCopyTest, KeepsTheStoreAsItWasBeforeTakingAwayATickOrALesson) {
  const struct {
    const char* what;
    std::string base;
    std::string ours;
    std::string theirs;
    std::string merged;
  } cases[] = {
      {"a tick taken away there", Section("p", "a|b", "0,1"), Section("p", "a|b", "0,1"),
       Section("p", "a|b", "0"), Section("p", "a|b", "0")},
      {"a lesson taken away there", Section("p", "a|b", "0"), Section("p", "a|b", "0"),
       Section("p", "a", "0"), Section("p", "a", "0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::TempFolder folder;
    const TaskStore here(StoreFileIn(folder.Path()));
    const ConflictMergeOutcome outcome = MergeThreeVersions(folder, c.base, c.ours, c.theirs);
    ASSERT_EQ(outcome.status, ConflictMergeStatus::Merged);
    EXPECT_TRUE(outcome.keptAside);
    EXPECT_EQ(testing::ReadBytes(here.StorePath()), c.merged);
    // Kept where the restore window finds it.
    const std::vector<BackupCopy> kept = ListKeptCopies(here.StorePath());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].kind, CopyKind::BeforeMerge);
    EXPECT_EQ(testing::ReadBytes(kept[0].path), c.ours);
  }
}

TEST_F(ConflictCopyTest, MergesOnlyTheCopyThatWasShown) {
  testing::WriteBytes(store.StorePath(), Section("p", "a|b", ""));
  testing::WriteBytes(copy, Section("p", "a|b", "0"));
  const ConflictPreview shown = PreviewConflictCopy(store, copy);
  ASSERT_TRUE(shown.readable);
  // The sync tool brings a newer copy while the window is open.
  testing::WriteBytes(copy, Section("p", "a|b", "1"));
  EXPECT_EQ(MergeConflictCopy(store, shown).status, ConflictMergeStatus::CopyChanged);
  EXPECT_EQ(testing::ReadBytes(store.StorePath()), Section("p", "a|b", ""));
  EXPECT_EQ(testing::ReadBytes(copy), Section("p", "a|b", "1"));

  const ConflictPreview again = PreviewConflictCopy(store, copy);
  ASSERT_EQ(MergeConflictCopy(store, again).status, ConflictMergeStatus::Merged);
  EXPECT_EQ(testing::ReadBytes(store.StorePath()), Section("p", "a|b", "1"));
  // Merged once: a second look finds it gone.
  EXPECT_EQ(MergeConflictCopy(store, again).status, ConflictMergeStatus::CopyGone);
}

TEST_F(ConflictCopyTest, TakesTheTargetDayOnlyTheOtherSideChanged) {
  const auto withTarget = [](std::string_view day) {
    return Section("p", "a", "0") + Gbk(u8"目标日期=") + std::string(day) + "\r\n";
  };
  const struct {
    const char* what;
    std::string ours;
    std::string theirs;
    std::string merged;
    std::optional<Text> leftOut;
  } cases[] = {
      {"changed there only",
       withTarget("2027-01-01"),
       withTarget("2027-02-01"),
       withTarget("2027-02-01"),
       {}},
      {"cleared there only", withTarget("2027-01-01"), withTarget(""), withTarget(""), {}},
      {"changed on both sides", withTarget("2027-03-01"), withTarget("2027-02-01"), withTarget("2027-03-01"),
       Text("2027-02-01")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::TempFolder folder;
    const TaskStore here(StoreFileIn(folder.Path()));
    const ConflictMergeOutcome outcome =
        MergeThreeVersions(folder, withTarget("2027-01-01"), c.ours, c.theirs);
    ASSERT_EQ(outcome.status, ConflictMergeStatus::Merged);
    EXPECT_EQ(testing::ReadBytes(here.StorePath()), c.merged);
    const PlanMergeNote* note = NoteOf(outcome.merge, "p");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->targetLeftOut, c.leftOut);
  }
}

// Two computers whose stores a sync tool keeps alike, A's clock four minutes ahead of B's. Each computer
// saves ticks of the plan "p" (lessons "x|y") as a person would, at minutes of a morning by the real
// clock; the sync tool carries a store to the other computer when told; at the end the two stores have
// grown apart and one computer merges the other's as a conflict copy.
class TwoComputersTest : public ::testing::Test {
 protected:
  struct Computer {
    explicit Computer(std::chrono::minutes ahead = {}) : ahead(ahead) {}
    std::filesystem::path Store() const { return StoreFileIn(folder.Path()); }

    testing::TempFolder folder;
    std::chrono::minutes ahead;
  };

  static void Start(std::string_view ticked, const Computer& a, const Computer& b) {
    for (const Computer* computer : {&a, &b})
      testing::WriteBytes(computer->Store(), Section("p", "x|y", ticked));
  }

  void Save(const Computer& computer, int minute, const std::vector<bool>& ticks) {
    clock.SetMoment(morning + std::chrono::minutes(minute) + computer.ahead);
    const PlanBook book{TaskStore(computer.Store())};
    const Plan loaded = book.Load("p");
    ASSERT_EQ(book.SaveTicks("p", {loaded.stamp, loaded.ticked, ticks}).status, SaveStatus::Saved);
  }

  static void Sync(const Computer& from, const Computer& to) {
    testing::WriteBytes(to.Store(), testing::ReadBytes(from.Store()));
  }

  // What an older version leaves: a store without tick times.
  static void DropTickTimes(const Computer& computer) {
    std::string bytes = testing::ReadBytes(computer.Store());
    const size_t at = bytes.find(Gbk(u8"勾选时间="));
    ASSERT_NE(at, std::string::npos);
    bytes.erase(at, bytes.find("\r\n", at) + 2 - at);
    testing::WriteBytes(computer.Store(), bytes);
  }

  // The completion list once `here` merged the store of `there` as a conflict copy.
  static Text Merge(const Computer& here, const Computer& there) {
    const std::filesystem::path copy =
        here.folder.Path() / u8"Quorlin配置文件.sync-conflict-20261213-101500-ABCDEFG.ini";
    testing::WriteBytes(copy, testing::ReadBytes(there.Store()));
    const TaskStore store(here.Store());
    const ConflictMergeOutcome outcome = MergeConflictCopy(store, copy);
    EXPECT_EQ(outcome.status, ConflictMergeStatus::Merged);
    EXPECT_TRUE(outcome.merge.hasBase);
    return Text(store.Read().ReadCompletionList("p"));
  }

  const std::chrono::sys_seconds morning =
      std::chrono::sys_days(std::chrono::year(2026) / 12 / 13) + std::chrono::hours(9);
  testing::FixedClock clock{morning};
};

// A ticks or unticks "x" in its first save of the day and syncs; B changes "x" back; A changes "y". The
// daily copy made before A's first save is the base the merge finds on A, and it holds "x" as B left it:
// by the base alone A's older change of "x" would win. Merged on either computer, B's later change stands.
TEST_F(TwoComputersTest, ALessonTakesTheLaterChangeWhicheverComputerMerges) {
  const struct {
    const char* what;
    const char* start;
    std::vector<bool> aFirst, bThen, aLast;
    bool olderVersion;  // the stores hold no tick times
    const char* merged;
  } cases[] = {
      {"B unticks what A ticked", "", {true, false}, {false, false}, {true, true}, false, "1"},
      {"B ticks again what A unticked", "0,1", {false, true}, {true, true}, {false, false}, false, "0"},
      {"stores of an older version: the base decides",
       "",
       {true, false},
       {false, false},
       {true, true},
       true,
       "0,1"},
  };
  for (const auto& c : cases) {
    for (const bool onA : {true, false}) {
      // An older version's stores are merged where the base tells something: on A.
      if (c.olderVersion && !onA) continue;
      SCOPED_TRACE(std::string(c.what) + (onA ? ", merged on A" : ", merged on B"));
      const Computer a(std::chrono::minutes(4));
      const Computer b;
      Start(c.start, a, b);
      Save(a, 0, c.aFirst);
      Sync(a, b);
      Save(b, 10, c.bThen);
      Save(a, 20, c.aLast);
      if (c.olderVersion) {
        DropTickTimes(a);
        DropTickTimes(b);
      }
      EXPECT_EQ(onA ? Merge(a, b) : Merge(b, a), c.merged);
    }
  }
}

// Both computers change "x" while apart, minutes from each other by the real clock: A unticks it, B
// unticks it and ticks it again. The later change wins, although A's clock runs ahead.
TEST_F(TwoComputersTest, ALessonChangedOnBothSidesKeepsTheLaterChange) {
  const struct {
    const char* what;
    int aUnticks, bTicksAgain;
    const char* merged;
  } cases[] = {
      {"A unticks after B ticked it again", 10, 5, ""},
      {"B ticks it again after A unticked it", 5, 10, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Computer a(std::chrono::minutes(4));
    const Computer b;
    Start("", a, b);
    Save(b, -30, {true, false});
    Sync(b, a);
    Save(a, c.aUnticks, {false, false});
    Save(b, c.bTicksAgain - 1, {false, false});
    Save(b, c.bTicksAgain, {true, false});
    EXPECT_EQ(Merge(a, b), c.merged);
  }
}

}  // namespace
}  // namespace quorlin
