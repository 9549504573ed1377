/*
 * Checks TaskStore, which keeps each task as an INI-style section in a GBK file, with a lesson
 * list under one key and a completion list under another. Tests write single values or whole tasks
 * and read lists back through the store_access helpers. They compare the file byte for byte, so
 * they fix the layout: section and key order, CR LF for new lines, in-place rewrites that keep
 * hand-written spacing and line ends, and quotes around values with outer blanks. Other cases
 * cover hand-written files, ASCII-only case folding, first-match-wins for duplicates, header
 * parsing with brackets and double-byte characters, and refused writes that neither touch nor
 * create the file.
 */
#include "store/task_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::Gbk;
using testing::ReadBytes;
using testing::WriteBytes;

// The two keys in each task section, in GBK: kLessons names the lesson list and kDone the
// completion list.
const Text kLessons = Gbk(u8"目录");
const Text kDone = Gbk(u8"已完成");

// Two tasks as the store keeps them: 英语语法 with three lessons, the first and third done, and 高等数学
// with two lessons, none done.
const Text kTwoTasks =
    Gbk(u8"[英语语法]\r\n目录=第1课 时态|第2课 从句|第3课 虚拟语气\r\n已完成=0,2\r\n"
        u8"[高等数学]\r\n目录=极限|导数\r\n已完成=\r\n");

// store_ is built from folder_, and path_ from store_, so these members must stay in this order.
class TaskStoreTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  TaskStore store_{StoreFileIn(folder_.Path())};
  std::filesystem::path path_ = store_.StorePath();
};

TEST_F(TaskStoreTest, StoreFileLivesInTheRunDirectoryUnderItsOwnName) {
  // StorePath joins a fixed file name to the folder passed to StoreFileIn.
  EXPECT_EQ(store_.StorePath(), folder_.Path() / u8"Quorlin配置文件.ini");
}

// Five single-value writes build the two-task file. A new section goes at the end, a new key
// follows its section's last key, and the last write replaces 英语语法's empty completion value in
// place, which gives exactly kTwoTasks.
TEST_F(TaskStoreTest, ImportingAndSavingWritesTheFileSectionBySection) {
  EXPECT_TRUE(
      testing::WriteLessonList(store_, Gbk(u8"英语语法"), Gbk(u8"第1课 时态|第2课 从句|第3课 虚拟语气")));
  EXPECT_TRUE(testing::WriteCompletionList(store_, Gbk(u8"英语语法"), ""));
  EXPECT_TRUE(testing::WriteLessonList(store_, Gbk(u8"高等数学"), Gbk(u8"极限|导数")));
  EXPECT_TRUE(testing::WriteCompletionList(store_, Gbk(u8"高等数学"), ""));
  EXPECT_TRUE(testing::WriteCompletionList(store_, Gbk(u8"英语语法"), "0,2"));

  EXPECT_EQ(ReadBytes(path_), kTwoTasks);
}

TEST_F(TaskStoreTest, WritingATaskSetsBothListsInOneChange) {
  // A new section gets both keys, lesson list first; an existing one has both replaced in place.
  ASSERT_TRUE(testing::WriteTask(store_, Gbk(u8"英语语法"), Gbk(u8"旧课"), "0"));
  ASSERT_TRUE(testing::WriteTask(store_, Gbk(u8"高等数学"), Gbk(u8"极限|导数"), ""));
  ASSERT_TRUE(
      testing::WriteTask(store_, Gbk(u8"英语语法"), Gbk(u8"第1课 时态|第2课 从句|第3课 虚拟语气"), "0,2"));
  EXPECT_EQ(ReadBytes(path_), kTwoTasks);

  // A section that lacks one of the keys gets it added after its last key.
  WriteBytes(path_, Gbk(u8"[英语语法]\r\n已完成=1\r\n[b]\r\n"));
  ASSERT_TRUE(testing::WriteTask(store_, Gbk(u8"英语语法"), "x|y", ""));
  // The existing completion line is rewritten where it stands, and the missing lesson key is added
  // after it. Keys therefore keep the file's order here, not lessons first.
  EXPECT_EQ(ReadBytes(path_), Gbk(u8"[英语语法]\r\n已完成=\r\n目录=x|y\r\n[b]\r\n"));

  // Nothing to change leaves the file as it is; a refused list changes neither.
  ASSERT_TRUE(testing::WriteTask(store_, Gbk(u8"英语语法"), "x|y", ""));
  // The completion value holds CR LF, so the whole write is refused, and the lesson list written
  // just before still reads x, y and not z.
  EXPECT_FALSE(testing::WriteTask(store_, Gbk(u8"英语语法"), "z", "1\r\n2"));
  EXPECT_EQ(testing::ReadLessonList(store_, Gbk(u8"英语语法")), (std::vector<Text>{"x", "y"}));
}

// Lists split on |. An empty completion value reads as an empty string from ReadValue and as no
// items, not one empty item, from ReadCompletionList.
TEST_F(TaskStoreTest, ReadsTheTwoTaskStore) {
  WriteBytes(path_, kTwoTasks);

  EXPECT_EQ(TaskStore::ListTaskNames(path_), (std::vector<Text>{Gbk(u8"英语语法"), Gbk(u8"高等数学")}));
  EXPECT_EQ(testing::ReadLessonList(store_, Gbk(u8"英语语法")),
            (std::vector<Text>{Gbk(u8"第1课 时态"), Gbk(u8"第2课 从句"), Gbk(u8"第3课 虚拟语气")}));
  EXPECT_EQ(testing::ReadCompletionList(store_, Gbk(u8"英语语法")), (std::vector<Text>{"0", "2"}));
  EXPECT_EQ(testing::ReadLessonList(store_, Gbk(u8"高等数学")),
            (std::vector<Text>{Gbk(u8"极限"), Gbk(u8"导数")}));
  EXPECT_EQ(store_.Read().ReadValue(Gbk(u8"高等数学"), kDone), "");
  EXPECT_TRUE(testing::ReadCompletionList(store_, Gbk(u8"高等数学")).empty());
}

// Reads of a missing file return empty results and create nothing; the first successful write
// creates the file.
TEST_F(TaskStoreTest, WithoutAFileEverythingReadsEmptyAndNothingIsCreated) {
  EXPECT_FALSE(TaskStore::Exists(path_));
  EXPECT_TRUE(TaskStore::ListTaskNames(path_).empty());
  EXPECT_EQ(store_.Read().ReadValue(Gbk(u8"英语语法"), kLessons), "");
  EXPECT_TRUE(testing::ReadLessonList(store_, Gbk(u8"英语语法")).empty());
  EXPECT_TRUE(testing::ReadCompletionList(store_, Gbk(u8"英语语法")).empty());
  EXPECT_FALSE(TaskStore::Exists(path_));

  EXPECT_TRUE(testing::WriteLessonList(store_, "a", "x"));
  EXPECT_TRUE(TaskStore::Exists(path_));
}

// Exists only asks whether something is at the path, so a folder counts.
TEST_F(TaskStoreTest, AnythingAtThePathExistsAFolderToo) {
  std::filesystem::create_directory(path_);
  EXPECT_TRUE(TaskStore::Exists(path_));
}

// Sections keep the order of their first write. Importing a again replaces its values where they
// stand, instead of adding a section or moving a after b.
TEST_F(TaskStoreTest, SectionsKeepTheirFirstWriteOrderAndAreRewrittenInPlace) {
  testing::WriteLessonList(store_, "a", "1|2");
  testing::WriteCompletionList(store_, "a", "");
  testing::WriteLessonList(store_, "b", "3");
  testing::WriteCompletionList(store_, "b", "");
  testing::WriteCompletionList(store_, "a", "0,1");

  // Importing a again replaces both of its values where they stand.
  testing::WriteLessonList(store_, "a", "4|5|6");
  testing::WriteCompletionList(store_, "a", "");

  EXPECT_EQ(TaskStore::ListTaskNames(path_), (std::vector<Text>{"a", "b"}));
  EXPECT_EQ(ReadBytes(path_), "[a]\r\n" + kLessons + "=4|5|6\r\n" + kDone + "=\r\n[b]\r\n" + kLessons +
                                  "=3\r\n" + kDone + "=\r\n");
}

// The new key goes straight after k=1, ahead of the blank line and the comment before [b], so
// those lines stay next to b.
TEST_F(TaskStoreTest, AMissingKeyIsAddedAfterTheSectionsLastKey) {
  WriteBytes(path_, "[a]\r\nk=1\r\n\r\n; about b\r\n[b]\r\nk=2\r\n");
  EXPECT_TRUE(testing::WriteValue(path_, "a", "n", "x"));
  EXPECT_EQ(ReadBytes(path_), "[a]\r\nk=1\r\nn=x\r\n\r\n; about b\r\n[b]\r\nk=2\r\n");
}

// The first write ends the last line k=1 with CR LF before adding n=x. The final read shows k
// still reads 1 and took in none of the added text.
TEST_F(TaskStoreTest, WritingToAFileWithoutAFinalLineBreakEndsItsLastLineFirst) {
  WriteBytes(path_, "[a]\r\nk=1");
  EXPECT_TRUE(testing::WriteValue(path_, "a", "n", "x"));
  EXPECT_TRUE(testing::WriteValue(path_, "b", "k", "2"));
  EXPECT_EQ(ReadBytes(path_), "[a]\r\nk=1\r\nn=x\r\n[b]\r\nk=2\r\n");
  EXPECT_EQ(store_.Read().ReadValue("a", "k"), "1");
}

// Builds a lesson list of exactly 12,000 bytes and checks that it reads back whole, not cut short.
TEST_F(TaskStoreTest, ALongLessonListReadsBackWhole) {
  Text lessons;
  while (lessons.size() < 12'000) lessons += Gbk(u8"第十课 阅读理解|");
  lessons.resize(12'000);
  ASSERT_TRUE(testing::WriteLessonList(store_, Gbk(u8"英语语法"), lessons));
  EXPECT_EQ(store_.Read().ReadValue(Gbk(u8"英语语法"), kLessons), lessons);
}

// Each value would parse as something else if written raw: outer blanks, quotes, extra =, a header
// or comment look, a lone tab, brackets next to double-byte characters. Each must still read back
// unchanged. The same key is rewritten on every pass.
TEST_F(TaskStoreTest, ValuesReadBackExactlyAsWritten) {
  for (const Text& value :
       {Text("  two leading blanks"), Text("trailing blanks  "), Text("\"quoted\""), Text("a=b=c"),
        Text("[not a header]"), Text("; not a comment"), Text("\t"), Gbk(u8"复习[高等数学]|乚乕亅")}) {
    ASSERT_TRUE(testing::WriteValue(path_, "t", "k", value));
    EXPECT_EQ(store_.Read().ReadValue("t", "k"), value) << testing::Utf8(value);
  }
}

// Empty, whitespace-only and placeholder task names read as empty lists, and blank keys read
// empty. None of these reads changes the file.
TEST_F(TaskStoreTest, BlankAndPlaceholderTaskNamesReadEmpty) {
  WriteBytes(path_, kTwoTasks);
  for (const Text& task : {Text(""), Text("   "), Text("\t "), Gbk(u8"-请选择-")}) {
    EXPECT_TRUE(testing::ReadLessonList(store_, task).empty()) << testing::Utf8(task);
    EXPECT_TRUE(testing::ReadCompletionList(store_, task).empty()) << testing::Utf8(task);
  }
  EXPECT_EQ(store_.Read().ReadValue(Gbk(u8"英语语法"), ""), "");
  EXPECT_EQ(store_.Read().ReadValue(Gbk(u8"英语语法"), "  "), "");
  EXPECT_EQ(ReadBytes(path_), kTwoTasks);
}

// One write that WriteValue must refuse; why is both the printed name and the test name.
struct RefusedWrite {
  const char* why;
  Text task;
  Text key;
  Text value;
};

void PrintTo(const RefusedWrite& write, std::ostream* out) { *out << write.why; }

// Reuses TaskStoreTest's fixture, so each row is run against an existing file and against no file.
class RefusedWriteTest : public TaskStoreTest, public ::testing::WithParamInterface<RefusedWrite> {};

// A refused write leaves an existing file's bytes unchanged.
TEST_P(RefusedWriteTest, LeavesTheFileByteIdentical) {
  WriteBytes(path_, kTwoTasks);
  const RefusedWrite& write = GetParam();
  EXPECT_FALSE(testing::WriteValue(path_, write.task, write.key, write.value));
  EXPECT_EQ(ReadBytes(path_), kTwoTasks);
}

// With no file present, a refused write must not create one.
TEST_P(RefusedWriteTest, CreatesNoFile) {
  const RefusedWrite& write = GetParam();
  EXPECT_FALSE(testing::WriteValue(path_, write.task, write.key, write.value));
  EXPECT_FALSE(TaskStore::Exists(path_));
}

// The rows cover empty or blank names and keys, CR, LF or zero bytes in any part, a value ending
// in a GBK lead byte, and keys or task names that would not parse back as the name written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedWriteTest,
    ::testing::Values(RefusedWrite{"empty task", "", kLessons, "x"},
                      RefusedWrite{"blank task", " \t ", kLessons, "x"},
                      RefusedWrite{"empty key", Gbk(u8"英语语法"), "", "x"},
                      RefusedWrite{"blank key", Gbk(u8"英语语法"), "  ", "x"},
                      RefusedWrite{"CR in task", "a\rb", kLessons, "x"},
                      RefusedWrite{"LF in task", "a\nb", kLessons, "x"},
                      RefusedWrite{"CR in key", Gbk(u8"英语语法"), "k\r", "x"},
                      RefusedWrite{"LF in key", Gbk(u8"英语语法"), "\nk", "x"},
                      RefusedWrite{"CR in value", Gbk(u8"英语语法"), kLessons, "a\rb"},
                      RefusedWrite{"LF in value", Gbk(u8"英语语法"), kLessons, "a\nb"},
                      RefusedWrite{"a lead byte ending the value", Gbk(u8"英语语法"), kLessons, "a\xB5"},
                      RefusedWrite{"a zero byte in the value", Gbk(u8"英语语法"), kLessons, Text("a\0b", 3)},
                      RefusedWrite{"a zero byte in the task", Text("a\0b", 3), kLessons, "x"},
                      RefusedWrite{"a zero byte in the key", Gbk(u8"英语语法"), Text("k\0", 2), "x"},
                      RefusedWrite{"CR LF in value", Gbk(u8"高等数学"), kDone, "0\r\n[x]\r\n"},
                      // These would not read back as the key they name.
                      RefusedWrite{"= in key", Gbk(u8"英语语法"), "a=b", "x"},
                      RefusedWrite{"key read as a header", Gbk(u8"英语语法"), "[k]", "x"},
                      RefusedWrite{"key read as a comment", Gbk(u8"英语语法"), ";k", "x"},
                      RefusedWrite{"task ends in half a character", "a\x81", kLessons, "x"},
                      RefusedWrite{"key ends in half a character", Gbk(u8"英语语法"), "k\x81", "x"}),
    [](const auto& info) {
      // Same name builder as in the removal test: each byte that is not an ASCII letter or digit
      // becomes an underscore.
      std::string name = info.param.why;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// The file mixes LF, CR-only and CR LF line ends, a comment, a blank line, blanks around the
// header and key names, a tab before =, and a line with no =. All three sections still parse, and
// the line with no = is passed over.
TEST_F(TaskStoreTest, ReadsAHandWrittenFile) {
  WriteBytes(path_, Gbk(u8"; study plans\n"
                        u8"\n"
                        u8"  [ 英语语法 ]  \n"
                        u8"  目录 =第1课|第2课\n"
                        u8"已完成\t=0\n"
                        u8"a line without an equals sign\n"
                        u8"\r\n"
                        u8"[高等数学]\r目录=极限|导数\r已完成=1\r"
                        u8"[线性代数]\r\n目录=行列式\r\n"));

  EXPECT_EQ(TaskStore::ListTaskNames(path_),
            (std::vector<Text>{Gbk(u8"英语语法"), Gbk(u8"高等数学"), Gbk(u8"线性代数")}));
  EXPECT_EQ(testing::ReadLessonList(store_, Gbk(u8"英语语法")),
            (std::vector<Text>{Gbk(u8"第1课"), Gbk(u8"第2课")}));
  EXPECT_EQ(testing::ReadCompletionList(store_, Gbk(u8"英语语法")), (std::vector<Text>{"0"}));
  EXPECT_EQ(testing::ReadLessonList(store_, Gbk(u8"高等数学")),
            (std::vector<Text>{Gbk(u8"极限"), Gbk(u8"导数")}));
  EXPECT_EQ(testing::ReadCompletionList(store_, Gbk(u8"高等数学")), (std::vector<Text>{"1"}));
  EXPECT_EQ(testing::ReadLessonList(store_, Gbk(u8"线性代数")), (std::vector<Text>{Gbk(u8"行列式")}));
  // Blanks around the name given by a caller do not matter either.
  EXPECT_EQ(store_.Read().ReadValue(Gbk(u8" 英语语法\t"), Gbk(u8" 已完成 ")), "0");
}

// Only the value after the tab and = changes. The comment, the blanks, the LF line ends and the
// CR-only section [b] all stay as they were.
TEST_F(TaskStoreTest, WritingToAHandWrittenFileChangesOnlyTheValue) {
  const Text before = Gbk(u8"; study plans\n\n  [ 英语语法 ]  \n  目录 =第1课|第2课\n已完成\t=0\n[b]\rk=v\r");
  const Text after =
      Gbk(u8"; study plans\n\n  [ 英语语法 ]  \n  目录 =第1课|第2课\n已完成\t=0,1\n[b]\rk=v\r");
  WriteBytes(path_, before);
  EXPECT_TRUE(testing::WriteCompletionList(store_, Gbk(u8"英语语法"), "0,1"));
  EXPECT_EQ(ReadBytes(path_), after);
}

TEST_F(TaskStoreTest, NamesAndKeysMatchWithoutCaseOfAsciiLettersOnly) {
  WriteBytes(path_, "[ABC]\r\nKey=upper\r\n");
  EXPECT_EQ(store_.Read().ReadValue("abc", "key"), "upper");
  // The write finds Key through abc and KEY and keeps the file's own spelling. Writing under Abc
  // adds to the existing ABC section rather than making a second one.
  EXPECT_TRUE(testing::WriteValue(path_, "abc", "KEY", "lower"));
  EXPECT_EQ(ReadBytes(path_), "[ABC]\r\nKey=lower\r\n");
  EXPECT_TRUE(testing::WriteValue(path_, "Abc", "other", "x"));
  EXPECT_EQ(TaskStore::ListTaskNames(path_), std::vector<Text>{"ABC"});

  // A second byte that looks like a letter is part of its character and keeps its case; so do
  // full-width letters.
  WriteBytes(path_, "[\x81\x41]\r\nk=1\r\n[\xA3\xC1]\r\nk=2\r\n");
  // Folding 0x41 to 0x61 in the second byte of a pair names a different task, so that lookup finds
  // nothing, and a full-width letter of the other case does not match either.
  EXPECT_EQ(store_.Read().ReadValue("\x81\x61", "k"), "");
  EXPECT_EQ(store_.Read().ReadValue("\xA3\xE1", "k"), "");
  EXPECT_EQ(store_.Read().ReadValue("\xA3\xC1", "k"), "2");
}

// Reads take the first [a] section and its first k, so the later k=2 and the second [a], which
// holds n, are not seen. The write also changes only that first k.
TEST_F(TaskStoreTest, TheFirstSectionAndKeyOfANameWin) {
  WriteBytes(path_, "[a]\r\nk=1\r\nk=2\r\n[b]\r\nk=3\r\n[a]\r\nk=4\r\nn=5\r\n");
  EXPECT_EQ(TaskStore::ListTaskNames(path_), (std::vector<Text>{"a", "b"}));
  EXPECT_EQ(store_.Read().ReadValue("a", "k"), "1");
  EXPECT_EQ(store_.Read().ReadValue("a", "n"), "");
  EXPECT_TRUE(testing::WriteValue(path_, "a", "k", "6"));
  EXPECT_EQ(ReadBytes(path_), "[a]\r\nk=6\r\nk=2\r\n[b]\r\nk=3\r\n[a]\r\nk=4\r\nn=5\r\n");
}

// A header line and the task names it should list; the list is empty when the line is no header.
struct HeaderCase {
  Text line;
  std::vector<Text> names;
};

void PrintTo(const HeaderCase& header, std::ostream* out) { *out << ::testing::PrintToString(header.line); }

class HeaderTest : public TaskStoreTest, public ::testing::WithParamInterface<HeaderCase> {};

// Each listed name must also look up k=v, so the parsed name is the one reads match against.
TEST_P(HeaderTest, NameRunsToTheLastClosingBracketOfTheLine) {
  WriteBytes(path_, GetParam().line + "\r\nk=v\r\n");
  EXPECT_EQ(TaskStore::ListTaskNames(path_), GetParam().names);
  for (const Text& name : GetParam().names) EXPECT_EQ(store_.Read().ReadValue(name, "k"), "v");
}

// The rows show that a name runs from the first [ to the last ] that is not a GBK second byte.
// Text after that bracket is dropped, a line not starting with [ is no header, and an empty or
// blank name makes no section.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderTest,
                         ::testing::Values(HeaderCase{"[a]b]", {"a]b"}}, HeaderCase{"[a] ; note", {"a"}},
                                           HeaderCase{"[[a]]", {"[a]"}},
                                           // 乚 is 81 5D: its second byte is "]".
                                           HeaderCase{Gbk(u8"[乚]"), {Gbk(u8"乚")}},
                                           HeaderCase{Gbk(u8"[a]乚"), {"a"}}, HeaderCase{Gbk(u8"[乚"), {}},
                                           HeaderCase{"[]", {}}, HeaderCase{"[ \t ]", {}},
                                           HeaderCase{"k=[a]", {}}));

// Names holding [ or ], or a double-byte character whose second byte is ], are written and read
// back under the same name and listed in write order.
TEST_F(TaskStoreTest, TaskNamesWithBracketsAndDoubleByteBracketsRoundTrip) {
  for (const Text& task : {Text("a]b"), Text("[a"), Text("]"), Gbk(u8"乚"), Gbk(u8"复习[高等数学]")}) {
    ASSERT_TRUE(testing::WriteValue(path_, task, kLessons, "x")) << testing::Utf8(task);
    EXPECT_EQ(store_.Read().ReadValue(task, kLessons), "x") << testing::Utf8(task);
  }
  EXPECT_EQ(TaskStore::ListTaskNames(path_),
            (std::vector<Text>{"a]b", "[a", "]", Gbk(u8"乚"), Gbk(u8"复习[高等数学]")}));
}

// Blanks around the task and key are trimmed before writing. A value with outer blanks is wrapped
// in double quotes so reading gives the blanks back, and a plain value written later under the
// same key drops the quotes.
TEST_F(TaskStoreTest, BlanksAroundAWrittenNameAreNotStoredButAroundAValueAreQuoted) {
  EXPECT_TRUE(testing::WriteValue(path_, " a ", " k ", " v "));
  EXPECT_EQ(ReadBytes(path_), "[a]\r\nk=\" v \"\r\n");
  EXPECT_EQ(store_.Read().ReadValue("a", "k"), " v ");
  EXPECT_TRUE(testing::WriteValue(path_, "a", "k", "w"));
  EXPECT_EQ(ReadBytes(path_), "[a]\r\nk=w\r\n");
}

}  // namespace
}  // namespace quorlin

namespace quorlin {
namespace {

// A and b repeat a and B in another ASCII case, so only a, B and c are tasks. B's completion reads
// empty even though a later line says 1, and c's values lose their double or single quotes and
// outer blanks. ForEachTaskLists must give the same pairs, in TaskNames order, as per-name lookups
// do.
TEST_F(TaskStoreTest, EachTasksListsComeInNameOrderAsLookingEachUpGivesThem) {
  WriteBytes(path_, Gbk(u8"[a]\r\n目录=x|y\r\n[B]\r\n已完成\r\n已完成=1\r\n[A]\r\n目录=z\r\n[b]\r\n目录=w\r\n"
                        u8"已完成=0\r\n[c]\r\n已完成= \"0\" \r\n目录='q'\r\n"));
  const StoreContents contents = store_.Read();
  std::vector<std::pair<Text, Text>> visited;
  // Each pair is copied into Text at once, so nothing depends on the views after the callback
  // returns.
  contents.ForEachTaskLists([&](std::string_view lessons, std::string_view completion) {
    visited.emplace_back(lessons, completion);
  });
  std::vector<std::pair<Text, Text>> lookedUp;
  for (const Text& task : contents.TaskNames())
    lookedUp.emplace_back(contents.ReadLessonList(task), contents.ReadCompletionList(task));
  EXPECT_EQ(visited, lookedUp);
  EXPECT_EQ(visited, (std::vector<std::pair<Text, Text>>{{"x|y", ""}, {"", ""}, {"q", "0"}}));
}

}  // namespace
}  // namespace quorlin
