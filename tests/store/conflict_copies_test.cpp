/*
 * Tests how conflict copies of the store are told apart by name, found beside the store and moved
 * aside. IsConflictCopyName matches against patterns built from the store's own file name.
 * FindConflictCopies lists the matching files in the store's folder. MoveIntoBackups moves one
 * into a "backups" folder beside the store under a name that replaces nothing.
 */
#include "store/conflict_copies.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace quorlin {
namespace {

std::filesystem::path Name(const char8_t* name) { return std::filesystem::path(name); }

TEST(ConflictCopiesTest, KnowsTheNamesSyncToolsGiveAndNoOthers) {
  const std::filesystem::path store = Name(u8"/sync/Quorlin配置文件.ini");
  // Accepted shapes, by the data: a .sync-conflict tag with a real date, a real time and a
  // seven-character tag; a spaced "(conflicted copy" with a date and a six-digit time, or a named
  // copy with a date only; a hyphen with an upper-case computer name. The stem must match in
  // letter case and .ini must come last. Date-stamped, kept-aside, all-digit, lower-case,
  // over-long or common backup-word suffixes are refused.
  const struct {
    const char8_t* name;
    bool copy;
  } cases[] = {
      {u8"Quorlin配置文件.sync-conflict-20261213-101500-ABCDEFG.ini", true},
      {u8"Quorlin配置文件.sync-conflict-20261213-101500-7Q2ZK4M.ini", true},
      {u8"Quorlin配置文件 (conflicted copy 2026-12-13 101500).ini", true},
      {u8"Quorlin配置文件 (Ann's conflicted copy 2026-12-13).ini", true},
      {u8"Quorlin配置文件 (王小明's conflicted copy 2026-12-13).ini", true},
      {u8"Quorlin配置文件-DESKTOP-4AB12CD.ini", true},
      {u8"Quorlin配置文件-LAPTOP.ini", true},
      // Close, but not what the tools write.
      {u8"Quorlin配置文件.ini", false},
      {u8"Quorlin配置文件.sync-conflict-20261213-101500-ABCDEF.ini", false},
      {u8"Quorlin配置文件.sync-conflict-20261213-101500-abcdefg.ini", false},
      {u8"Quorlin配置文件.sync-conflict-20261213-101500-ABCDEF1.ini", false},
      {u8"Quorlin配置文件.sync-conflict-20261313-101500-ABCDEFG.ini", false},
      {u8"Quorlin配置文件.sync-conflict-20261213-251500-ABCDEFG.ini", false},
      {u8"Quorlin配置文件.sync-conflict-20261213-101500-ABCDEFG.txt", false},
      {u8"Quorlin配置文件.ini.sync-conflict-20261213-101500-ABCDEFG", false},
      {u8"quorlin配置文件.sync-conflict-20261213-101500-ABCDEFG.ini", false},
      {u8"Quorlin配置文件 (conflicted copy 2026-12-13 10150).ini", false},
      {u8"Quorlin配置文件 (conflicted copy 2026-12-13).ini", false},
      {u8"Quorlin配置文件 (conflicted copy).ini", false},
      {u8"Quorlin配置文件(conflicted copy 2026-12-13 101500).ini", false},
      {u8"Quorlin配置文件 ('s conflicted copy 2026-12-13).ini", false},
      {u8"Quorlin配置文件 (Ann's conflicted copy 2026-12-13 101500).ini", false},
      {u8"Quorlin配置文件 (Ann (home)'s conflicted copy 2026-12-13).ini", false},
      {u8"Quorlin配置文件 (Ann's conflicted copy 2026-12-13).ini.tmp", false},
      {u8"Quorlin配置文件-删除前-20261212-210501.ini", false},
      {u8"Quorlin配置文件-恢复前-20261212-210501.ini", false},
      {u8"Quorlin配置文件-合并前-20261212-210501.ini", false},
      {u8"Quorlin配置文件-2026-12-13.ini", false},
      {u8"Quorlin配置文件-12345.ini", false},
      {u8"Quorlin配置文件-desktop.ini", false},
      {u8"Quorlin配置文件-.ini", false},
      {u8"Quorlin配置文件--ABC.ini", false},
      {u8"Quorlin配置文件-ABCDEFGHIJKLMNOP.ini", false},
      {u8"Quorlin配置文件-DESKTOP ABC.ini", false},
      // Words a person adds for a copy of their own, which OneDrive's computer names look like.
      {u8"Quorlin配置文件-BACKUP.ini", false},
      {u8"Quorlin配置文件-BAK.ini", false},
      {u8"Quorlin配置文件-OLD.ini", false},
      {u8"Quorlin配置文件-OLD2.ini", false},
      {u8"Quorlin配置文件-COPY-1.ini", false},
      {u8"Quorlin配置文件-NEW.ini", false},
      {u8"Quorlin配置文件-ORIG.ini", false},
      {u8"Quorlin配置文件-V2.ini", false},
      {u8"Quorlin配置文件-backup.ini", false},
      {u8"Quorlin配置文件-BACKUPPC.ini", true},
      {u8"Quorlin配置文件-OLDLAPTOP.ini", true},
      {u8".Quorlin配置文件.ini.4242.0.tmp", false},
      {u8"Other.sync-conflict-20261213-101500-ABCDEFG.ini", false},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE takes a std::string, so the UTF-8 name is reinterpreted as char bytes to show
    // which case failed.
    SCOPED_TRACE(std::string(reinterpret_cast<const char*>(c.name)));
    EXPECT_EQ(IsConflictCopyName(store, Name(c.name)), c.copy);
  }
  // The patterns follow the store's own name.
  EXPECT_TRUE(IsConflictCopyName("/sync/quorlin.ini", "quorlin (conflicted copy 2026-12-13 101500).ini"));
  // A copy named after another stem is refused even though its suffix has an accepted shape.
  EXPECT_FALSE(IsConflictCopyName("/sync/quorlin.ini", Name(u8"Quorlin配置文件-LAPTOP.ini")));
}

TEST(ConflictCopiesTest, FindsOnlyTheCopiesBesideTheStore) {
  testing::TempFolder dir;
  const std::filesystem::path store = dir.Path() / Name(u8"Quorlin配置文件.ini");
  testing::WriteBytes(store, "");
  // Besides the two real copies, the folder holds the store, a kept-aside copy whose name only
  // looks close, and an unrelated file, none of which may be listed.
  for (const char8_t* name : {u8"Quorlin配置文件-LAPTOP.ini", u8"Quorlin配置文件-删除前-20261212-210501.ini",
                              u8"notes.txt", u8"Quorlin配置文件 (conflicted copy 2026-12-13 101500).ini"}) {
    testing::WriteBytes(dir.Path() / Name(name), "");
  }
  // A matching name on a folder must not be listed.
  std::filesystem::create_directory(dir.Path() / Name(u8"Quorlin配置文件-DESKTOP.ini"));  // no file
  // The expected order is the byte order of the names, since a space sorts before a hyphen.
  EXPECT_EQ(FindConflictCopies(store),
            (std::vector<std::filesystem::path>{
                dir.Path() / Name(u8"Quorlin配置文件 (conflicted copy 2026-12-13 101500).ini"),
                dir.Path() / Name(u8"Quorlin配置文件-LAPTOP.ini")}));
}

TEST(ConflictCopiesTest, MovesACopyIntoTheBackupFolderWithoutReplacingAnything) {
  testing::TempFolder dir;
  const std::filesystem::path store = dir.Path() / Name(u8"Quorlin配置文件.ini");
  const std::filesystem::path copy = dir.Path() / Name(u8"Quorlin配置文件-LAPTOP.ini");
  testing::WriteBytes(copy, "first");
  const std::optional<std::filesystem::path> first = MoveIntoBackups(store, copy);
  ASSERT_TRUE(first);
  // The copy keeps its file name inside a "backups" folder beside the store, which the first move
  // creates.
  EXPECT_EQ(*first, dir.Path() / "backups" / copy.filename());
  EXPECT_FALSE(std::filesystem::exists(copy));

  // A later copy of the same name keeps the first one.
  testing::WriteBytes(copy, "second");
  const std::optional<std::filesystem::path> second = MoveIntoBackups(store, copy);
  ASSERT_TRUE(second);
  // The clash is resolved by adding -2 before the extension, so the first copy's bytes stay
  // untouched.
  EXPECT_EQ(second->filename(), Name(u8"Quorlin配置文件-LAPTOP-2.ini"));
  EXPECT_EQ(testing::ReadBytes(*first), "first");
  EXPECT_EQ(testing::ReadBytes(*second), "second");

  // Where the backup folder cannot be made, the copy stays.
  testing::WriteBytes(copy, "third");
  std::filesystem::remove_all(dir.Path() / "backups");
  // A plain file stands where the folder would go, and MoveIntoBackups then returns an empty
  // optional.
  testing::WriteBytes(dir.Path() / "backups", "a file in the way");
  EXPECT_FALSE(MoveIntoBackups(store, copy));
  EXPECT_EQ(testing::ReadBytes(copy), "third");
}

}  // namespace
}  // namespace quorlin
