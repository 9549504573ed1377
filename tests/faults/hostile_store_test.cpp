// Stores and inputs made to hurt: the core stays bounded in memory and time, says what it found, and never
// replaces a store it could not read whole.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "import/pattern_matcher.h"
#include "progress/percent.h"
#include "store/profile/profile_cache.h"
#include "store/task_removal.h"
#include "store/task_store.h"
#include "support/fake_dialogs.h"
#include "support/fake_main_view.h"
#include "support/gbk.h"
#include "support/heap_meter.h"
#include "support/store_access.h"
#include "support/temp_folder.h"
#include "ui/handlers/checklist.h"
#include "ui/handlers/overall_progress.h"
#include "ui/texts/messages.h"

namespace quorlin::testing {
namespace {

// While set, flock refuses as on a file system that cannot lock.
std::atomic<bool> locksRefused{false};

}  // namespace
}  // namespace quorlin::testing

// Stands in for the system's flock in this test program, so that a store can be on a file system without
// locks.
extern "C" int flock(int fd, int operation) {
  if (quorlin::testing::locksRefused.load()) {
    errno = ENOLCK;
    return -1;
  }
  static const auto systemFlock = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "flock"));
  return systemFlock(fd, operation);
}

namespace quorlin::testing {
namespace {

const std::string kOneTask = "[a]\r\nk=1\r\n";

// A file of `size` bytes that starts with one task and holds no data past it: it takes no room on disk.
void WriteSparse(const std::filesystem::path& path, std::uintmax_t size) {
  WriteBytes(path, kOneTask);
  std::filesystem::resize_file(path, size);
}

// A store the core must leave alone: `make` puts it at the store's path, and reads find it in `state`.
struct UntouchableStore {
  const char* name;
  std::function<void(const std::filesystem::path& store)> make;
  StoreState state;
  // The check runs as a user without rights to the file: root would read it anyway.
  bool asAnotherUser = false;
};

void PrintTo(const UntouchableStore& store, std::ostream* out) { *out << store.name; }

std::vector<UntouchableStore> UntouchableStores() {
  return {
      {"SixtyFourGiB", [](const auto& store) { WriteSparse(store, std::uintmax_t{64} << 30); },
       StoreState::TooLarge},
      {"OneByteOverTheLimit", [](const auto& store) { WriteSparse(store, kMaxStoreBytes + 1); },
       StoreState::TooLarge},
      {"WithoutReadPermission",
       [](const auto& store) {
         WriteBytes(store, kOneTask);
         std::filesystem::permissions(store, std::filesystem::perms::owner_write);
       },
       StoreState::Unreadable, true},
      {"AFolder", [](const auto& store) { std::filesystem::create_directory(store); },
       StoreState::Unreadable},
      {"ALinkToItself", [](const auto& store) { std::filesystem::create_symlink(store.filename(), store); },
       StoreState::Unreadable},
  };
}

// What went wrong, one line each; nothing when the store read as `state`, listed no tasks and refused every
// write and removal without a trace.
std::string Misdeeds(const TaskStore& store, StoreState state) {
  const std::filesystem::path path = store.StorePath();
  struct stat before {};
  lstat(path.c_str(), &before);
  std::string misdeeds;
  auto expect = [&](bool fine, const char* what) {
    if (!fine) misdeeds += std::string(what) + "\n";
  };
  expect(store.State() == state, "the state tells what is there");
  expect(TaskStore::ListTaskNames(path).empty(), "no task is listed");
  expect(ReadValue(path, "a", "k").empty(), "no value reads");
  expect(!WriteValue(path, "a", "k", "2"), "a write to a task there fails");
  expect(!WriteValue(path, "b", "k", "2"), "a write of a new task fails");
  expect(!testing::WriteTask(store, "b", "x|y", ""), "an import fails");
  expect(RemoveTask(path, "a").outcome == RemovalOutcome::WriteFailed, "a removal fails");
  struct stat after {};
  lstat(path.c_str(), &after);
  expect(after.st_ino == before.st_ino && after.st_size == before.st_size &&
             after.st_mode == before.st_mode && after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
             after.st_mtim.tv_nsec == before.st_mtim.tv_nsec,
         "the store is untouched");
  expect(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}) == 1,
         "nothing is left beside it");
  return misdeeds;
}

class UntouchableStoreTest : public ::testing::TestWithParam<UntouchableStore> {};

TEST_P(UntouchableStoreTest, ReadsAsNoTasksSaysWhyAndIsNeverReplaced) {
  TempFolder folder;
  const TaskStore store(StoreFileIn(folder.Path()));
  GetParam().make(store.StorePath());
  if (!GetParam().asAnotherUser || geteuid() != 0) {
    EXPECT_EQ(Misdeeds(store, GetParam().state), "");
    return;
  }
  // Anyone may write in the folder, so only the store's own refusal keeps a write from replacing it.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  EXPECT_TRUE(JoinChild(StartChild([&] {
    constexpr uid_t kNobody = 65534;
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const std::string misdeeds = Misdeeds(store, GetParam().state);
    std::fputs(misdeeds.c_str(), stderr);
    _exit(misdeeds.empty() ? 0 : 1);
  })));
}

INSTANTIATE_TEST_SUITE_P(Stores, UntouchableStoreTest, ::testing::ValuesIn(UntouchableStores()),
                         [](const auto& info) { return std::string(info.param.name); });

// A store that is a symbolic link, as into a synced folder. `link` makes the links at the store's path
// that lead to `target`, in a folder of its own, and says whether the target exists yet.
struct LinkedStore {
  const char* name;
  std::function<void(const std::filesystem::path& store, const std::filesystem::path& target)> link;
  bool targetExists = true;
};

void PrintTo(const LinkedStore& store, std::ostream* out) { *out << store.name; }

std::vector<LinkedStore> LinkedStores() {
  return {
      {"AbsoluteLink",
       [](const auto& store, const auto& target) { std::filesystem::create_symlink(target, store); }},
      {"RelativeLink",
       [](const auto& store, const auto& target) {
         std::filesystem::create_symlink(std::filesystem::relative(target, store.parent_path()), store);
       }},
      {"LinkToALink",
       [](const auto& store, const auto& target) {
         std::filesystem::create_symlink(target, store.parent_path() / "hop");
         std::filesystem::create_symlink("hop", store);
       }},
      {"LinkToAFileNotThereYet",
       [](const auto& store, const auto& target) { std::filesystem::create_symlink(target, store); }, false},
  };
}

class LinkedStoreTest : public ::testing::TestWithParam<LinkedStore> {};

TEST_P(LinkedStoreTest, IsWrittenWhereTheLinkLeadsAndStaysALink) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "app");
  std::filesystem::create_directory(folder / "synced");
  const TaskStore store(StoreFileIn(folder / "app"));
  const std::filesystem::path target = folder / "synced" / "store.ini";
  if (GetParam().targetExists) {
    WriteBytes(target, kOneTask);
    std::filesystem::permissions(target, std::filesystem::perms(0640));
  }
  GetParam().link(store.StorePath(), target);
  const auto linkedTo = std::filesystem::read_symlink(store.StorePath());
  const size_t entries = EntriesBesideStore(folder / "app");

  ASSERT_TRUE(testing::WriteTask(store, "b", "x|y", "1"));
  ASSERT_TRUE(WriteCompletionList(store, "b", "0"));

  EXPECT_TRUE(std::filesystem::is_symlink(store.StorePath()));
  EXPECT_EQ(std::filesystem::read_symlink(store.StorePath()), linkedTo);
  EXPECT_EQ(ReadBytes(target),
            (GetParam().targetExists ? kOneTask : "") + Gbk(u8"[b]\r\n目录=x|y\r\n已完成=0\r\n"));
  if (GetParam().targetExists) {
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
  }
  EXPECT_EQ(ReadLessonList(store, "b"), (std::vector<Text>{"x", "y"}));
  // The temporary files were made beside the target: nothing is left in either folder.
  EXPECT_EQ(EntriesBesideStore(folder / "app"), entries);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "synced"), {}), 1);

  EXPECT_EQ(RemoveTask(store.StorePath(), "b").outcome, RemovalOutcome::Removed);
  EXPECT_TRUE(std::filesystem::is_symlink(store.StorePath()));
  EXPECT_EQ(ReadBytes(target), GetParam().targetExists ? kOneTask : "");
}

INSTANTIATE_TEST_SUITE_P(Stores, LinkedStoreTest, ::testing::ValuesIn(LinkedStores()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileStore, WritesWhereTheFolderCannotBeLockedGoOnAndAreKnownAsUnguarded) {
  TempFolder folder;
  const TaskStore store(StoreFileIn(folder.Path()));
  const auto setValues = [&](std::string_view task, TaskStore::TaskValues values) {
    const EditOutcome edit =
        store.EditTask(task, [&](const StoreContents&) { return std::optional(values); });
    return std::pair(edit.result == EditResult::Written, edit.notes);
  };
  // Each write: whether it went through, and what it met.
  const std::function<std::pair<bool, WriteNotes>()> writes[] = {
      [&] {
        return setValues("a", {{kLessonListKey, "x|y"}, {kCompletionListKey, ""}});
      },
      [&] {
        return setValues("a", {{kCompletionListKey, "1"}});
      },
      [&] {
        return setValues("b", {{"k", "1"}});
      },
      [&] {
        const Removal removal = RemoveTask(store.StorePath(), "b");
        return std::pair(removal.outcome == RemovalOutcome::Removed, removal.notes);
      },
  };
  for (size_t write = 0; write < std::size(writes); ++write) {
    SCOPED_TRACE(write);
    locksRefused = true;
    const auto [written, notes] = writes[write]();
    EXPECT_TRUE(written);
    EXPECT_TRUE(notes.unguarded);
    locksRefused = false;
    const auto [guardedWritten, guardedNotes] = setValues("c", {{"k", std::to_string(write)}});
    ASSERT_TRUE(guardedWritten);
    EXPECT_FALSE(guardedNotes.unguarded);
  }
  EXPECT_EQ(ReadBytes(store.StorePath()), Gbk(u8"[a]\r\n目录=x|y\r\n已完成=1\r\n[c]\r\nk=3\r\n"));
}

TEST(HostileStore, AWritePastTheFileSizeLimitFailsLikeAFullDisk) {
  TempFolder folder;
  const TaskStore store(StoreFileIn(folder.Path()));
  WriteBytes(store.StorePath(), kOneTask);
  EXPECT_TRUE(JoinChild(StartChild([&] {
    // As a process that never wrote before: the signal would end it.
    signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    if (WriteValue(store.StorePath(), "a", "k", std::string(8192, 'x'))) _exit(3);
    if (!WriteValue(store.StorePath(), "b", "k", "small")) _exit(4);
  })));
  EXPECT_EQ(ReadBytes(store.StorePath()), kOneTask + "[b]\r\nk=small\r\n");
  EXPECT_EQ(EntriesBesideStore(folder.Path()), 1u);
}

TEST(HostileStore, AParseIsKeptOnlyAfterATwoSecondClockHasTickedSinceTheLastChange) {
  // On FAT a change is stamped with the time rounded down to an even second: a change of the same size
  // within those two seconds leaves the file's times as they were.
  constexpr std::int64_t kSecond = 1'000'000'000;
  constexpr std::int64_t kNow = 1'700'000'001 * kSecond + 990'000'000;
  const struct {
    const char* what;
    std::int64_t newestTime;
    bool settled;
  } cases[] = {
      {"changed a moment ago", kNow - 1'000'000, false},
      {"changed 0.2 s ago, time stamps to the nanosecond", kNow - kSecond / 5, false},
      {"stamped by FAT 1.99 s ago, maybe changed a moment ago", 1'700'000'000 * kSecond, false},
      {"changed 2.01 s ago", kNow - 2 * kSecond - 10'000'000, true},
      {"changed an hour ago", kNow - 3600 * kSecond, true},
      {"stamped in the future by a clock ahead of ours", kNow + 5 * kSecond, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSettled(c.newestTime, kNow), c.settled) << c.what;
}

TEST(HostileStore, AWriteThatWouldGrowTheStorePastTheLimitFailsAndKeepsTheStore) {
  TempFolder folder;
  const TaskStore store(StoreFileIn(folder.Path()));
  WriteSparse(store.StorePath(), kMaxStoreBytes - 10);
  EXPECT_EQ(store.State(), StoreState::Ready);
  EXPECT_EQ(ReadValue(store.StorePath(), "a", "k"), "1");
  EXPECT_FALSE(WriteValue(store.StorePath(), "a", "k", std::string(20, 'x')));
  EXPECT_EQ(std::filesystem::file_size(store.StorePath()), kMaxStoreBytes - 10);
  EXPECT_EQ(ReadValue(store.StorePath(), "a", "k"), "1");
}

TEST(HostileStore, ParsingAStoreTakesAtMostFourTimesItsSize) {
  // Parsed into one record of 64 bytes a line, 32 MiB of line breaks took 57 times the file's size.
  const struct {
    const char* what;
    std::string line;
  } shapes[] = {
      {"line breaks", "\n"},
      {"comments", "; note\r\n"},
      {"key lines", "k=1\r\n"},
      {"tasks", Gbk(u8"[task]\r\n目录=a|b|c\r\n已完成=0,2\r\n")},
  };
  constexpr size_t kBytes = size_t{4} << 20;
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.what);
    TempFolder folder;
    const std::filesystem::path path = folder / "store.ini";
    std::string bytes;
    while (bytes.size() < kBytes) bytes += shape.line;
    WriteBytes(path, bytes);
    const size_t size = bytes.size();
    bytes = {};
    const size_t before = HeapInUse();
    ResetHeapPeak();
    EXPECT_EQ(LoadFromDisk(path).document->Bytes().size(), size);
    EXPECT_LE(HeapPeak() - before, 4 * size);
  }
}

std::string Repeated(std::string_view unit, size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += unit;
  return text;
}

TEST(HostileInput, ASearchGivesUpOnceItsWholeWorkPassesOneBudget) {
  // Each start position of these subjects takes the engine less than its limit for one attempt, but all
  // of them together took many seconds: the search gives up instead. Ordinary global searches of long
  // subjects stay well within the budget.
  const struct {
    const char* pattern;
    std::string subject;
    bool searched;
    int matches;
  } cases[] = {
      {"(?:.){2,}[#%]", Repeated("ab ", 20'000), false, 0},
      {"((a|b)+ )*[#%]", Repeated("ab ", 20'000), false, 0},
      {"((a|b)+ )*[#%]", Repeated("ab ", 200) + "#", true, 1},
      {"\\w+", Repeated("ab ", 300'000), true, 100'000},
      {"b", Repeated("ab ", 300'000), true, 100'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    PatternMatcher matcher;
    EXPECT_EQ(matcher.Search(c.pattern, c.subject), c.searched);
    EXPECT_EQ(matcher.GetMatchCount(), c.matches);
  }
}

TEST(HostileInput, TheTaskNameOfAVeryLongPathIsFoundInTheTimeOfOneLook) {
  const struct {
    const char* what;
    std::string path;
    std::string name;
  } cases[] = {
      {"a name of 64 KiB of dots", std::string(65536, '.'), ""},
      {"a name of 64 KiB of dots with an extension", std::string(65536, '.') + "txt",
       std::string(65535, '.')},
      {"a folder of 64 KiB of dots", "C:\\" + std::string(65536, '.') + "\\plan.txt", "plan"},
      {"a folder of 64 KiB of name characters", "/home/" + Repeated("a.b c", 65536) + "/plan.v2.md",
       "plan.v2"},
  };
  for (const auto& c : cases) EXPECT_EQ(TaskNameFromPath(c.path), c.name) << c.what;
}

TEST(HostileInput, ACompletionListOfMinusOnesAsLongAsTheLessonsCountsEachLessonOnce) {
  // Each "-1" ticks every row: done once per entry, a million entries against a million lessons would take
  // hours.
  constexpr int kLessons = 1'000'000;
  TempFolder folder;
  const TaskStore store(StoreFileIn(folder.Path()));
  std::string lessons;
  std::string completion;
  for (int lesson = 0; lesson < kLessons; ++lesson) {
    lessons += lesson > 0 ? "|l" : "l";
    completion += lesson > 0 ? ",-1" : "-1";
  }
  ASSERT_TRUE(testing::WriteTask(store, "plan", lessons, completion + ",5,x"));
  ASSERT_TRUE(testing::WriteTask(store, "other", "a|b|c|d", "0"));
  FakeMainView view;
  ShowOverallProgress(view, PlanBook(store));
  EXPECT_EQ(view.chart, PercentOfSums(kLessons + 1, kLessons + 4));
}

// A window that saves twice where the store's folder cannot be locked: the log says so once.
TEST(HostileStore, TheWindowSaysOnceThatWritesAreUnguarded) {
  TempFolder folder;
  const TaskStore store(StoreFileIn(folder.Path()));
  ASSERT_TRUE(testing::WriteTask(store, "a", "x|y", ""));
  const PlanBook book(store);
  FakeMainView view;
  FakeDialogs dialogs;
  ChooseTask(view, book, "a");
  locksRefused = true;
  for (int row : {0, 1}) {
    view.Tick(row, true);
    EXPECT_TRUE(SaveChecklist(view, dialogs, book, "a", view.Changes()));
  }
  locksRefused = false;
  const Text note{texts::kUnguardedWrites};
  size_t notes = 0;
  for (size_t at = view.log.find(note); at != std::string::npos; at = view.log.find(note, at + 1)) ++notes;
  EXPECT_EQ(notes, 1u);
  EXPECT_EQ(ReadValue(store.StorePath(), "a", kCompletionListKey), "0,1");
}

// Another instance stopped while it held the store's lock: writes give up after a while, say so, and
// change nothing.
TEST(HostileStore, AWriteGivesUpOnALockHeldTooLongAndSaysSo) {
  TempFolder folder;
  const TaskStore store(StoreFileIn(folder.Path()));
  ASSERT_TRUE(testing::WriteTask(store, "a", "x|y", "0"));
  const std::string before = ReadBytes(store.StorePath());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = StartChild([&] {
    const int fd = open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    if (write(ready[1], "x", 1) != 1) _exit(1);
    pause();
  });
  char signal = 0;
  ASSERT_EQ(read(ready[0], &signal, 1), 1);

  const PlanBook book(store);
  FakeMainView view;
  FakeDialogs dialogs;
  ChooseTask(view, book, "a");
  view.Tick(1, true);
  EXPECT_FALSE(SaveChecklist(view, dialogs, book, "a", view.Changes()));
  EXPECT_TRUE(view.log.ends_with(Text(texts::kSaveBusy)));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], Text(texts::kStoreBusyMessage));
  EXPECT_EQ(book.Remove("a").outcome, RemovalOutcome::Busy);
  EXPECT_EQ(ReadBytes(store.StorePath()), before);

  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(SaveChecklist(view, dialogs, book, "a", view.Changes()));
  EXPECT_EQ(ReadValue(store.StorePath(), "a", kCompletionListKey), "0,1");
}

}  // namespace
}  // namespace quorlin::testing
