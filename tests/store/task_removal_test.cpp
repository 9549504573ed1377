/*
 * Checks RemoveTask, which cuts out of a store file every section whose header names a task and
 * returns a Removal holding an outcome and a count of sections cut. A table of RemovalCase rows
 * feeds one parameterized test. It writes the before bytes, removes the task and compares the file
 * byte for byte. The rows cover where the section sits, blank lines, text before the first header,
 * headers with blanks, brackets inside values or inside GBK characters, names that are tails of
 * other names, repeated sections and names that match nothing. Separate fixtures check the
 * file-level rules: an emptied store still exists, a missing store is not created, a miss leaves
 * the inode unchanged, and a fault at any rewrite step leaves the old bytes in place.
 */
#include "store/task_removal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "store/file/atomic_file.h"
#include "store/task_store.h"
#include "support/file_faults.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::FileStep;
using testing::Gbk;
using testing::ReadBytes;
using testing::ScopedFileFault;
using testing::WriteBytes;

// Three GBK sections with CR LF line ends. The three constants below are its pieces in order, so
// the expected result of removing one task is the other two pieces joined.
const Text kThreeTasks =
    Gbk(u8"[英语语法]\r\n目录=第1课 时态|第2课 从句|第3课 虚拟语气\r\n已完成=0,2\r\n"
        u8"[高等数学]\r\n目录=极限|导数\r\n已完成=\r\n"
        u8"[线性代数]\r\n目录=行列式|矩阵\r\n已完成=1\r\n");
const Text kEnglish = Gbk(u8"[英语语法]\r\n目录=第1课 时态|第2课 从句|第3课 虚拟语气\r\n已完成=0,2\r\n");
const Text kCalculus = Gbk(u8"[高等数学]\r\n目录=极限|导数\r\n已完成=\r\n");
const Text kAlgebra = Gbk(u8"[线性代数]\r\n目录=行列式|矩阵\r\n已完成=1\r\n");

// One row of the removal table: the file before, the task name passed, and the file expected
// after. The outcome defaults to Removed with one section cut.
struct RemovalCase {
  const char* why;
  Text before;
  Text task;
  Text after;
  RemovalOutcome outcome = RemovalOutcome::Removed;
  int sections = 1;  // the sections that go, when removed
};

// Lets gtest name a failing row by its description instead of dumping its byte fields.
void PrintTo(const RemovalCase& removal, std::ostream* out) { *out << removal.why; }

class RemovalTest : public ::testing::TestWithParam<RemovalCase> {
 protected:
  // Each test gets its own temporary folder. path_ is built from folder_, so folder_ must stay
  // declared first.
  testing::TempFolder folder_;
  std::filesystem::path path_ = folder_ / "store.ini";
};

TEST_P(RemovalTest, CutsOutExactlyTheTasksSections) {
  const RemovalCase& c = GetParam();
  WriteBytes(path_, c.before);
  const Removal removal = RemoveTask(path_, c.task);
  EXPECT_EQ(removal.outcome, c.outcome);
  // sections must be zero for every outcome but Removed, so a miss or a failed write reports no
  // partial count.
  EXPECT_EQ(removal.sections, c.outcome == RemovalOutcome::Removed ? c.sections : 0);
  // On a mismatch the file is shown again as UTF-8 so the Chinese text is readable in the message.
  EXPECT_EQ(ReadBytes(path_), c.after) << testing::Utf8(ReadBytes(path_));
}

// The zero-byte row builds its strings with explicit lengths, 20 and 10, so the bytes after the
// zero are kept; both lengths stop after the final CR, so the last line ends in a lone CR. The
// rows with a bracket in a value, or a bracket as a GBK second byte, check that only a line that
// is itself a header starts a section.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalTest,
    ::testing::Values(
        RemovalCase{"first of two", "[a]\r\nk=1\r\n[b]\r\nk=2\r\n", "a", "[b]\r\nk=2\r\n"},
        RemovalCase{"last of two", "[a]\r\nk=1\r\n[b]\r\nk=2\r\n", "b", "[a]\r\nk=1\r\n"},
        RemovalCase{"middle of three", kThreeTasks, Gbk(u8"高等数学"), kEnglish + kAlgebra},
        RemovalCase{"last of three", kThreeTasks, Gbk(u8"线性代数"), kEnglish + kCalculus},
        RemovalCase{"first of three", kThreeTasks, Gbk(u8"英语语法"), kCalculus + kAlgebra},
        RemovalCase{"the only section", kCalculus, Gbk(u8"高等数学"), ""},
        RemovalCase{"blank lines before the next header go with the section", "[a]\r\nk=1\r\n\r\n[b]\r\n",
                    "a", "[b]\r\n"},
        RemovalCase{"lines before the first header stay", "; plans\r\n[a]\r\nk=1\r\n", "a", "; plans\r\n"},
        RemovalCase{"a header holding blanks and LF line ends", "[a]\n  [ b ] \nk=1\n[c]\n", "b",
                    "[a]\n[c]\n"},
        RemovalCase{"another task's lesson holding the header",
                    Gbk(u8"[英语语法]\r\n目录=复习[高等数学]|第2课\r\n已完成=0\r\n") + kCalculus + kAlgebra,
                    Gbk(u8"高等数学"),
                    Gbk(u8"[英语语法]\r\n目录=复习[高等数学]|第2课\r\n已完成=0\r\n") + kAlgebra},
        RemovalCase{"the removed task's lesson holding a bracket",
                    kEnglish + Gbk(u8"[高等数学]\r\n目录=极限[上]|导数\r\n已完成=1\r\n") + kAlgebra,
                    Gbk(u8"高等数学"), kEnglish + kAlgebra},
        RemovalCase{"a bracket as second byte of a character in the removed task",
                    kEnglish + Gbk(u8"[高等数学]\r\n目录=乕|乚\r\n已完成=\r\n") + kAlgebra, Gbk(u8"高等数学"),
                    kEnglish + kAlgebra},
        RemovalCase{"a name that is the tail of another",
                    Gbk(u8"[高等数学]\r\n目录=极限\r\n[数学]\r\n目录=加法\r\n"), Gbk(u8"数学"),
                    Gbk(u8"[高等数学]\r\n目录=极限\r\n")},
        RemovalCase{"a name whose tail is another",
                    Gbk(u8"[数学]\r\n目录=加法\r\n[高等数学]\r\n目录=极限\r\n"), Gbk(u8"高等数学"),
                    Gbk(u8"[数学]\r\n目录=加法\r\n")},
        RemovalCase{"both sections of one name", "[a]\r\nk=1\r\n[a]\r\nk=2\r\n", "a", "",
                    RemovalOutcome::Removed, 2},
        RemovalCase{"sections of one name with others between",
                    "[a]\r\nk=1\r\n[b]\r\nk=2\r\n[a]\r\nk=3\r\n[c]\r\n", "a", "[b]\r\nk=2\r\n[c]\r\n",
                    RemovalOutcome::Removed, 2},
        RemovalCase{"three sections of one name, spelled with blanks",
                    "; x\n[a]\n[ a ]\nk=1\n[b]\n  [a]  \nk=2", "a", "; x\n[b]\n", RemovalOutcome::Removed, 3},
        RemovalCase{"bytes after a zero byte outside the cut stay",
                    std::string("[a]\r\nk=1\r\n[b]\r\nk=\0x\r\n", 20), "a",
                    std::string("[b]\r\nk=\0x\r\n", 10)},
        RemovalCase{"ASCII letter case does not count", "[ABC]\r\nk=1\r\n[b]\r\n[abc]\r\n", "abc", "[b]\r\n",
                    RemovalOutcome::Removed, 2},
        RemovalCase{"a header only inside a value", "[a]\r\nk=[b]\r\n", "b", "[a]\r\nk=[b]\r\n",
                    RemovalOutcome::NotFound},
        RemovalCase{"the placeholder", kThreeTasks, Gbk(u8"-请选择要删除的任务-"), kThreeTasks,
                    RemovalOutcome::NotFound},
        RemovalCase{"a blank name", "[a]\r\nk=1\r\n", "  ", "[a]\r\nk=1\r\n", RemovalOutcome::NotFound}),
    [](const auto& info) {
      // Makes a name gtest accepts by turning each byte that is not an ASCII letter or digit into
      // an underscore. The cast to unsigned char keeps bytes above 0x7F out of the negative range
      // that isalnum must not be given.
      std::string name = info.param.why;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

class RemovalFileTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  std::filesystem::path path_ = folder_ / "store.ini";
};

// Removing the last section empties the file but leaves it at the path, and it then lists no task
// names.
TEST_F(RemovalFileTest, RemovingTheOnlyTaskLeavesAnEmptyStoreThatStillExists) {
  WriteBytes(path_, kCalculus);
  EXPECT_EQ(RemoveTask(path_, Gbk(u8"高等数学")).outcome, RemovalOutcome::Removed);
  EXPECT_TRUE(TaskStore::Exists(path_));
  EXPECT_TRUE(TaskStore::ListTaskNames(path_).empty());
}

// With no file at the path, the result is NotFound, not a write failure, and the call creates no
// file.
TEST_F(RemovalFileTest, WithoutAStoreNothingIsFoundOrCreated) {
  EXPECT_EQ(RemoveTask(path_, "a").outcome, RemovalOutcome::NotFound);
  EXPECT_NE(RemoveTask(path_, "a").outcome, RemovalOutcome::Removed);
  EXPECT_FALSE(TaskStore::Exists(path_));
}

// A miss must not rewrite the file at all. A file replaced at the path would show a different
// st_ino, so an unchanged inode number shows the file was left alone.
TEST_F(RemovalFileTest, ATaskThatIsNotThereLeavesTheFileUnwritten) {
  WriteBytes(path_, kThreeTasks);
  struct stat before {};
  ASSERT_EQ(stat(path_.c_str(), &before), 0);
  EXPECT_EQ(RemoveTask(path_, "missing").outcome, RemovalOutcome::NotFound);
  struct stat after {};
  ASSERT_EQ(stat(path_.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

// After the middle task is removed, the other two keep their order and their values, and the
// removed task's lesson list reads empty.
TEST_F(RemovalFileTest, OtherTasksReadAsBeforeAfterARemoval) {
  WriteBytes(path_, kThreeTasks);
  TaskStore store(StoreFileIn(folder_.Path()));
  ASSERT_EQ(RemoveTask(path_, Gbk(u8"高等数学")).outcome, RemovalOutcome::Removed);
  EXPECT_EQ(TaskStore::ListTaskNames(path_), (std::vector<Text>{Gbk(u8"英语语法"), Gbk(u8"线性代数")}));
  EXPECT_EQ(testing::ReadValue(path_, Gbk(u8"线性代数"), Gbk(u8"已完成")), "1");
  EXPECT_EQ(testing::ReadValue(path_, Gbk(u8"高等数学"), Gbk(u8"目录")), "");
}

// Runs once for each rewrite step that ScopedFileFault can make fail.
class RemovalFailureTest : public ::testing::TestWithParam<FileStep> {
 protected:
  testing::TempFolder folder_;
  std::filesystem::path path_ = folder_ / "store.ini";
};

TEST_P(RemovalFailureTest, AFailedRewriteLeavesTheFileByteIdentical) {
  WriteBytes(path_, kThreeTasks);
  {
    // The fault lasts only for this block, so the read below uses unfaulted file calls.
    ScopedFileFault fault(GetParam());
    EXPECT_EQ(RemoveTask(path_, Gbk(u8"高等数学")).outcome, RemovalOutcome::WriteFailed);
  }
  // Whichever step failed, the file keeps exactly its old bytes.
  EXPECT_EQ(ReadBytes(path_), kThreeTasks);
}

INSTANTIATE_TEST_SUITE_P(EachStep, RemovalFailureTest,
                         ::testing::Values(FileStep::Open, FileStep::Write, FileStep::Flush,
                                           FileStep::Rename));

// A folder at the store path is reported as WriteFailed, not NotFound, and the folder is left in
// place.
TEST_F(RemovalFileTest, AStoreThatIsAFolderCannotBeRewritten) {
  std::filesystem::create_directory(path_);
  EXPECT_EQ(RemoveTask(path_, "a").outcome, RemovalOutcome::WriteFailed);
  EXPECT_TRUE(std::filesystem::is_directory(path_));
}

}  // namespace
}  // namespace quorlin
