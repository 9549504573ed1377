/*
 * Tests how the store and settings files are chosen and prepared. ChooseStoreLocation is checked
 * for its order of preference among the variable, a store or marker beside the program, and the
 * user data folder. ChooseSettingsFile, PrepareStoreFolder with its messages,
 * DescribeStoreLocation's help line and LocateStore reading the real environment are tested as
 * well. Each fixture test works inside its own TempFolder, with a program folder and a user data
 * folder below it.
 */
#include "app/store_location.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <iterator>

#include "store/task_store.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::Gbk;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A program folder and a per-user data folder side by side, as an installed program sees them.
class StoreLocationTest : public ::testing::Test {
 protected:
  // Only the program folder is made; the user data folder is left absent so tests can see whether
  // PrepareStoreFolder creates it.
  StoreLocationTest() { std::filesystem::create_directories(program_); }

  // root_ is declared first because program_ and userData_ are initialised from it.
  TempFolder root_;
  std::filesystem::path program_ = root_ / "bin";
  std::filesystem::path userData_ = root_ / "share" / "Quorlin";
};

TEST(ChooseStoreLocationTest, TheVariableComesFirstThenTheProgramFolderThenTheUserDataFolder) {
  struct Case {
    const char* what;
    bool storeBeside;
    bool markerBeside;
    std::optional<std::string> named;  // relative to the root folder
    StorePlace place;
    std::filesystem::path file;  // relative to the root folder
  };
  // StoreFileIn of an empty folder gives the bare store file name, which each case joins under its
  // own folder.
  const std::filesystem::path kStore = StoreFileIn("");
  // A store beside the program wins over the portable marker, and a non-empty variable wins over
  // both; a trailing slash marks a folder even when it does not yet exist.
  const Case cases[] = {
      {"nothing beside the program", false, false, std::nullopt, StorePlace::UserData,
       "share/Quorlin" / kStore},
      {"a store beside the program", true, false, std::nullopt, StorePlace::BesideProgram, "bin" / kStore},
      {"the portable marker", false, true, std::nullopt, StorePlace::Portable, "bin" / kStore},
      {"a store and the marker", true, true, std::nullopt, StorePlace::BesideProgram, "bin" / kStore},
      {"an empty variable counts as none", false, false, "", StorePlace::UserData, "share/Quorlin" / kStore},
      {"the variable names a file", true, true, "sync/tasks.ini", StorePlace::Named, "sync/tasks.ini"},
      {"the variable names a folder", false, false, "bin", StorePlace::Named, "bin" / kStore},
      {"the variable names a folder to come", false, false, "sync/", StorePlace::Named, "sync" / kStore},
      {"the variable's path is cleaned", false, false, "bin/../sync/./a.ini", StorePlace::Named,
       "sync/a.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh root, so a store or marker written for one case cannot change the
    // next.
    TempFolder root;
    const std::filesystem::path program = root / "bin";
    std::filesystem::create_directories(program);
    if (c.storeBeside) WriteBytes(StoreFileIn(program), "[a]\r\n");
    if (c.markerBeside) WriteBytes(program / kPortableMarker, "");
    std::optional<std::string> named = c.named;
    // Relative names are anchored under this case's root so that results can be compared; an empty
    // name is kept empty to check that it counts as unset.
    if (named && !named->empty()) named = (root.Path() / *named).string();

    const StoreLocation location = ChooseStoreLocation(named, program, root / "share" / "Quorlin");
    EXPECT_EQ(location.place, c.place);
    // The expected path is root joined with the case's path, so "bin/../sync/./a.ini" must come
    // back as root/sync/a.ini, showing the path is normalised.
    EXPECT_EQ(location.file, root.Path() / c.file);
  }
}

// A portable copy keeps its settings beside its store; every other copy in the user's usual place for them.
TEST(ChooseSettingsFileTest, BesideAStoreKeptBesideTheProgramElseInTheUsersConfigurationFolder) {
  const std::filesystem::path store = "/usb/quorlin" / StoreFileIn("");
  const std::filesystem::path config = "/home/a/.config/Quorlin";
  const std::filesystem::path name = u8"Quorlin设置.ini";
  // Portable and BesideProgram keep settings next to the store, while Named and UserData use the
  // configuration folder even though the store lies elsewhere.
  for (const auto& [place, expected] : {std::pair{StorePlace::Portable, "/usb/quorlin" / name},
                                        {StorePlace::BesideProgram, "/usb/quorlin" / name},
                                        {StorePlace::Named, config / name},
                                        {StorePlace::UserData, config / name}}) {
    SCOPED_TRACE(static_cast<int>(place));
    EXPECT_EQ(ChooseSettingsFile({store, place}, config), expected);
  }
  // With no configuration folder known, a UserData store gets no settings file at all.
  EXPECT_TRUE(ChooseSettingsFile({store, StorePlace::UserData}, "").empty());
}

TEST_F(StoreLocationTest, ARelativeVariableCountsFromTheCurrentFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  // The current folder is restored right after the call, before the assertion, so the following
  // tests run where they started.
  std::filesystem::current_path(root_.Path());
  const StoreLocation location = ChooseStoreLocation("sync/tasks.ini", program_, userData_);
  std::filesystem::current_path(before);
  EXPECT_EQ(location.file, root_.Path() / "sync" / "tasks.ini");
}

TEST_F(StoreLocationTest, WithoutAUserDataFolderThereIsNoStoreFile) {
  // An empty user data path gives an empty file while the place stays UserData, and
  // PrepareStoreFolder reports that.
  const StoreLocation location = ChooseStoreLocation(std::nullopt, program_, "");
  EXPECT_TRUE(location.file.empty());
  EXPECT_EQ(location.place, StorePlace::UserData);
  const std::optional<QString> problem = PrepareStoreFolder(location);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(*problem, QStringLiteral("找不到用户数据文件夹，任务将无法保存。"));
}

TEST_F(StoreLocationTest, TheUserDataFolderIsMadeBeforeTheFirstWriteAndTheStoreIsLeftToIt) {
  const StoreLocation location = ChooseStoreLocation(std::nullopt, program_, userData_);
  // Precondition: nothing under the root's share folder exists yet.
  ASSERT_FALSE(std::filesystem::exists(root_ / "share"));
  EXPECT_EQ(PrepareStoreFolder(location), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(userData_));
  // Only the folder: the store itself is made by the first write, which now finds its folder.
  EXPECT_TRUE(std::filesystem::is_empty(userData_));
  // The first write now succeeds, and the expected bytes are the GBK encoding of the section and
  // its key.
  EXPECT_TRUE(testing::WriteCompletionList(TaskStore(location.file), "a", "0"));
  EXPECT_EQ(ReadBytes(location.file), Gbk(u8"[a]\r\n已完成=0\r\n"));
}

TEST_F(StoreLocationTest, AnExistingFolderAndItsStoreAreLeftAsTheyAre) {
  std::filesystem::create_directories(userData_);
  const StoreLocation location = ChooseStoreLocation(std::nullopt, program_, userData_);
  // The store is written before preparing, so the check below shows PrepareStoreFolder neither
  // truncates nor rewrites it.
  WriteBytes(location.file, "[a]\r\n");
  EXPECT_EQ(PrepareStoreFolder(location), std::nullopt);
  EXPECT_EQ(ReadBytes(location.file), "[a]\r\n");
}

TEST_F(StoreLocationTest, AFolderThatCannotBeMadeIsToldAndNothingIsLost) {
  // A file where the folder should be refuses the folder even to root, which permission bits do not.
  WriteBytes(root_ / "share", "someone's file");
  const StoreLocation location = ChooseStoreLocation(std::nullopt, program_, userData_);
  const std::optional<QString> problem = PrepareStoreFolder(location);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(*problem, QStringLiteral("无法创建数据文件夹：\n%1\n任务将无法保存。")
                          .arg(QString::fromStdString(userData_.string())));
  // The file standing in the folder's way keeps its content.
  EXPECT_EQ(ReadBytes(root_ / "share"), "someone's file");
  // Writes then fail without harm: the window keeps what the user did and says the save failed.
  EXPECT_FALSE(testing::WriteCompletionList(TaskStore(location.file), "a", "0"));
  EXPECT_EQ(ReadBytes(root_ / "share"), "someone's file");
}

TEST_F(StoreLocationTest, TheHelpLineNamesTheFileAndWhy) {
  const std::filesystem::path file = root_ / "s.ini";
  struct Case {
    StoreLocation location;
    QString line;
  };
  const QString path = QString::fromStdString(file.string());
  // One line for each place, plus the case of an empty file, which names no path.
  const Case cases[] = {
      {{file, StorePlace::Named}, "任务存储文件：" + path + "（由环境变量 QUORLIN_STORE 指定）"},
      {{file, StorePlace::BesideProgram}, "任务存储文件：" + path + "（程序旁已有存储文件）"},
      {{file, StorePlace::Portable}, "任务存储文件：" + path + "（程序旁有 quorlin-portable，便携使用）"},
      {{file, StorePlace::UserData}, "任务存储文件：" + path + "（每个用户的数据文件夹）"},
      {{{}, StorePlace::UserData}, QStringLiteral("任务存储文件：无（找不到用户数据文件夹）")},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeStoreLocation(c.location), c.line);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value)
      : name_(name), old_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
    if (value) {
      qputenv(name, QByteArray::fromStdString(*value));
    } else {
      qunsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      qputenv(name_, *old_);
    } else {
      qunsetenv(name_);
    }
  }
  // Copying is deleted so that only one object puts the old value back.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<QByteArray> old_;
};

TEST_F(StoreLocationTest, ThisProgramUsesQtsUserDataFolderUnlessTheVariableNamesAFile) {
  // XDG_DATA_HOME moves Qt's per-user data location under root_, so the user data folder
  // LocateStore finds is userData_, as the first expectation shows.
  const ScopedVariable dataHome("XDG_DATA_HOME", (root_ / "share").string());
  {
    // The inner scope unsets the store variable and restores it at the closing brace, before the
    // variable is set to a file below.
    const ScopedVariable store(kStoreVariable, std::nullopt);
    const StoreLocation location = LocateStore();
    EXPECT_EQ(location.place, StorePlace::UserData);
    EXPECT_EQ(location.file, StoreFileIn(userData_));
  }
  const ScopedVariable store(kStoreVariable, (root_ / "named.ini").string());
  const StoreLocation location = LocateStore();
  EXPECT_EQ(location.place, StorePlace::Named);
  EXPECT_EQ(location.file, root_ / "named.ini");
}

TEST(ApplicationIdentityTest, TheDesktopEntryIsNamedAsTheApplicationSaysItIs) {
  // This depends on main having called SetApplicationIdentity before the tests ran.
  EXPECT_EQ(QCoreApplication::applicationName(), "Quorlin");
  const std::filesystem::path entry = std::filesystem::path(QUORLIN_DATA_DIR) /
                                      (QGuiApplication::desktopFileName().toStdString() + ".desktop");
  EXPECT_TRUE(std::filesystem::exists(entry)) << entry;
}

TEST_F(StoreLocationTest, AFolderWhereNothingCanBeWrittenIsToldAndItsStoreKept) {
  // An installed copy started with a store beside it in a folder its user may not write. Permission bits
  // do not stop root, an immutable folder does; where neither can be had the case cannot be shown.
  WriteBytes(StoreFileIn(program_), "[a]\r\n");
  const StoreLocation beside = ChooseStoreLocation(std::nullopt, program_, userData_);
  ASSERT_EQ(beside.place, StorePlace::BesideProgram);
  // Removing owner write stops ordinary users, and chattr +i also stops root; the system call
  // returns 0 only when chattr exists and succeeded.
  std::filesystem::permissions(program_, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  const std::string folder = program_.string();
  const bool immutable = std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) == 0;
  const std::optional<QString> problem = PrepareStoreFolder(beside);
  // Both restrictions are lifted straight after the call and before any assertion, so the
  // TempFolder can always be removed.
  if (immutable) std::system(("chattr -i '" + folder + "'").c_str());
  std::filesystem::permissions(program_, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  // The test is skipped only when the folder stayed writable and no immutable flag could be set.
  if (!problem && !immutable) GTEST_SKIP() << "the folder stays writable here";
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(*problem,
            QStringLiteral("无法写入数据文件夹：\n%1\n任务将无法保存。").arg(QString::fromStdString(folder)));
  EXPECT_EQ(ReadBytes(StoreFileIn(program_)), "[a]\r\n");
  // Exactly one entry, the store, remains, so preparing left no other file in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program_), {}), 1);
}

}  // namespace
}  // namespace quorlin
