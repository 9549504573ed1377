// The store's lock on Windows: a named mutex of the store's folder, between threads and processes.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <thread>

#include "store/file/store_lock.h"
#include "store/task_store.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::TempFolder;

// What the child process is told: the folder to lock, and the names of the events it signals on and waits
// for.
constexpr const wchar_t* kChildFolderVariable = L"QUORLIN_LOCK_TEST_FOLDER";
constexpr const wchar_t* kHeldEventVariable = L"QUORLIN_LOCK_TEST_HELD";
constexpr const wchar_t* kLetGoEventVariable = L"QUORLIN_LOCK_TEST_LET_GO";
// How long either side waits for the other before it gives up, so that a broken child never hangs the run.
constexpr DWORD kGiveUpMilliseconds = 60'000;

std::wstring Variable(const wchar_t* name) {
  wchar_t value[MAX_PATH * 2];
  // On success the call returns the length without the terminator; if the buffer is too small it
  // returns the needed size including the terminator, and 0 if the variable is missing. A size at
  // or beyond capacity therefore counts as absent and gives an empty string.
  const DWORD size = GetEnvironmentVariableW(name, value, std::size(value));
  return size > 0 && size < std::size(value) ? std::wstring(value, size) : std::wstring();
}

TEST(WindowsStoreLock, ASecondHolderIsBusyUntilTheFirstLetsGo) {
  TempFolder folder;
  const std::filesystem::path store = StoreFileIn(folder.Path());
  bool busy = false;
  bool heldAfter = false;
  {
    StoreLock first(store);
    ASSERT_TRUE(first.Held());
    ASSERT_TRUE(first.Exclusive());
    // The second lock is made on another thread while `first` is still held, so the test checks
    // locking between threads rather than re-entry on the holding thread.
    std::thread([&] { busy = StoreLock(store).Busy(); }).join();
  }
  // `first` was destroyed with the inner scope, so a fresh thread now getting the lock exclusively
  // shows that destruction lets go.
  std::thread([&] {
    StoreLock again(store);
    heldAfter = again.Held() && again.Exclusive();
  }).join();
  EXPECT_TRUE(busy);
  EXPECT_TRUE(heldAfter);
}

TEST(WindowsStoreLock, TheFolderIsLockedWhateverItsPathsLetterCaseOrForm) {
  TempFolder folder;
  std::wstring upper = (folder.Path() / L"store.ini").native();
  // The whole path, drive and folders included, is upper-cased in place. `first` is taken through
  // "folder\.\store.ini", so Busy is true only if both spellings name the same lock.
  CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
  StoreLock first(folder.Path() / L"." / L"store.ini");
  ASSERT_TRUE(first.Exclusive());
  bool busy = false;
  std::thread([&] { busy = StoreLock(upper).Busy(); }).join();
  EXPECT_TRUE(busy);
}

TEST(WindowsStoreLock, AStoreInAMissingFolderIsNotLocked) {
  TempFolder folder;
  // A missing folder yields neither a lock nor a report of contention.
  const StoreLock lock(folder / "missing" / "store.ini");
  EXPECT_FALSE(lock.Held());
  EXPECT_FALSE(lock.Busy());
}

// Runs in the child process only: holds the lock of the folder it is given until told to let go.
TEST(WindowsStoreLockChild, HoldsTheLockUntilToldToLetGo) {
  const std::wstring folder = Variable(kChildFolderVariable);
  // With no folder variable, as in an ordinary run of the suite, this test skips; only the child
  // process started by the test below has it set.
  if (folder.empty()) GTEST_SKIP() << "run by WindowsStoreLock.AnotherProcessHoldingTheLockMakesAWriteBusy";
  // `held` needs only EVENT_MODIFY_STATE because it is only set; `letGo` needs only SYNCHRONIZE
  // because it is only waited on.
  const HANDLE held = OpenEventW(EVENT_MODIFY_STATE, FALSE, Variable(kHeldEventVariable).c_str());
  const HANDLE letGo = OpenEventW(SYNCHRONIZE, FALSE, Variable(kLetGoEventVariable).c_str());
  ASSERT_NE(held, nullptr);
  ASSERT_NE(letGo, nullptr);
  StoreLock lock(std::filesystem::path(folder) / L"store.ini");
  ASSERT_TRUE(lock.Exclusive());
  // `held` is signalled only after the lock is exclusive, so the parent's edit cannot run before
  // the child holds the lock.
  SetEvent(held);
  // If the parent never signals, the child gives up after kGiveUpMilliseconds, fails here and
  // exits nonzero.
  EXPECT_EQ(WaitForSingleObject(letGo, kGiveUpMilliseconds), WAIT_OBJECT_0);
  CloseHandle(held);
  CloseHandle(letGo);
}

TEST(WindowsStoreLock, AnotherProcessHoldingTheLockMakesAWriteBusy) {
  TempFolder folder;
  const std::filesystem::path store = folder / "store.ini";
  // A value written before the child starts lets the test see that the busy edit changed nothing.
  ASSERT_TRUE(testing::WriteValue(store, "task", "key", "before"));

  // Tagging the names with the process id keeps the events of two concurrent test runs apart.
  const std::wstring tag = std::to_wstring(GetCurrentProcessId());
  const std::wstring heldName = L"Local\\QuorlinLockTestHeld." + tag;
  const std::wstring letGoName = L"Local\\QuorlinLockTestLetGo." + tag;
  // These are manual-reset events that start unsignalled; once set they stay set, so a wait that
  // starts late still returns.
  const HANDLE held = CreateEventW(nullptr, TRUE, FALSE, heldName.c_str());
  const HANDLE letGo = CreateEventW(nullptr, TRUE, FALSE, letGoName.c_str());
  ASSERT_NE(held, nullptr);
  ASSERT_NE(letGo, nullptr);

  // This program again, running only the child's test.
  wchar_t program[MAX_PATH * 2];
  GetModuleFileNameW(nullptr, program, std::size(program));
  // The filter makes the new process run only the child test.
  std::wstring command = L"\"" + std::wstring(program) + L"\" --gtest_filter=WindowsStoreLockChild.*";
  SetEnvironmentVariableW(kChildFolderVariable, folder.Path().c_str());
  SetEnvironmentVariableW(kHeldEventVariable, heldName.c_str());
  SetEnvironmentVariableW(kLetGoEventVariable, letGoName.c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  const BOOL started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
  // The variables are cleared right after the child starts with a copy of this environment.
  // Because of this, a WindowsStoreLockChild test that runs later in this process still skips.
  for (const wchar_t* name : {kChildFolderVariable, kHeldEventVariable, kLetGoEventVariable})
    SetEnvironmentVariableW(name, nullptr);
  ASSERT_TRUE(started);

  // Either the child holds the lock, or it ended without.
  const HANDLE either[] = {held, child.hProcess};
  // Only WAIT_OBJECT_0, the held event, counts. The child ending first or a timeout gives false,
  // skips the edit and records it as Failed.
  const bool childHeld = WaitForMultipleObjects(2, either, FALSE, kGiveUpMilliseconds) == WAIT_OBJECT_0;
  const EditResult during =
      childHeld ? TaskStore(store)
                      .EditTask("task",
                                [](const StoreContents&) {
                                  return std::optional(TaskStore::TaskValues{{kLessonListKey, "during"}});
                                })
                      .result
                : EditResult::Failed;
  // `letGo` is set and the child is waited for before any ASSERT, so a failing assertion never
  // leaves the child holding the lock until its timeout.
  SetEvent(letGo);
  WaitForSingleObject(child.hProcess, kGiveUpMilliseconds);
  DWORD exitCode = 1;
  GetExitCodeProcess(child.hProcess, &exitCode);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  CloseHandle(held);
  CloseHandle(letGo);

  ASSERT_TRUE(childHeld);
  EXPECT_EQ(during, EditResult::Busy);
  // The edit reported Busy, and the earlier value is still there.
  EXPECT_EQ(testing::ReadValue(store, "task", "key"), "before");
  // Exit code 0 means the child's test passed, including its wait for `letGo`.
  EXPECT_EQ(exitCode, 0u);
  // Once the child has ended and let go, writes succeed again.
  EXPECT_TRUE(testing::WriteValue(store, "task", "key", "after"));
  EXPECT_EQ(testing::ReadValue(store, "task", "key"), "after");
}

}  // namespace
}  // namespace quorlin
