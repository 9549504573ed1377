// Store files as a person edits them, and files saved with a byte-order mark: the task store and the
// Windows profile functions under Wine must read them alike, and each side's write must leave a file the
// other reads alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "side_by_side.h"
#include "store/task_store.h"
#include "store/text/text_encoding.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"
#include "wine_profile.h"

namespace quorlin {
namespace {

using testing::EveryKeyOf;
using testing::ExpectStoreReadsAsWine;
using testing::Gbk;
using testing::ReadBytes;
using testing::Shown;
using testing::WineReading;
using testing::WriteBytes;

// Both keys come from the store's own key constants, so every write and reading below uses exactly
// the keys the task store uses.
const Text kLessons(kLessonListKey);
const Text kDone(kCompletionListKey);
// GBK bytes of the two section names; the literals in HandEditedFiles go through Gbk too, so these
// match their headers byte for byte.
const Text kTask = Gbk(u8"任务");
const Text kSecond = Gbk(u8"二");

// One hand-edited case: a label for failure messages, the raw bytes written unchanged to disk, and
// the sections whose keys both sides must read alike.
struct HandEditedFile {
  std::string label;
  Text bytes;
  std::vector<Text> sections;  // asked for both keys, and the extra ones
  // Keys asked for in every listed section besides the two store keys, for keys that only odd
  // lines produce, such as "目 录" or a line without '='.
  std::vector<Text> extraKeys = {};
};

// sections[0] is the section each side later writes into, so the first name listed decides where
// the write lands; for "a ] inside a name" that is "任务]二".
std::vector<HandEditedFile> HandEditedFiles() {
  const std::vector<Text> both = {kTask, kSecond};
  return {
      {"comments", Gbk(u8"; 注释\r\n[任务]\r\n; 目录=假的\r\n目录=第1课\r\n# 注释\r\n已完成=0\r\n"), both},
      {"blank lines", Gbk(u8"\r\n\r\n[任务]\r\n\r\n目录=第1课\r\n \t \r\n\r\n已完成=0\r\n\r\n[二]\r\n"),
       both},
      {"LF line ends", Gbk(u8"[任务]\n目录=第1课|第2课\n已完成=1\n[二]\n目录=第3课\n"), both},
      {"CR line ends", Gbk(u8"[任务]\r目录=第1课|第2课\r已完成=1\r[二]\r目录=第3课\r"), both},
      {"mixed line ends", Gbk(u8"[任务]\r目录=第1课\n已完成=1\r\n[二]\n\r目录=第3课"), both},
      {"no line break at the end", Gbk(u8"[任务]\r\n目录=第1课|第2课"), both},
      {"a key twice", Gbk(u8"[任务]\r\n目录=第1课\r\n目录=第2课\r\n已完成=0\r\n"), both},
      {"a section twice",
       Gbk(u8"[任务]\r\n目录=第1课\r\n[二]\r\n目录=第2课\r\n[任务]\r\n目录=第3课\r\n已完成=1\r\n"), both},
      {"a section twice in other letter case",
       Gbk(u8"[Task]\r\n目录=第1课\r\n[TASK]\r\n已完成=1\r\n"),
       {"Task", "TASK", "task"}},
      {"blanks around =", Gbk(u8"[任务]\r\n目录 = 第1课|第2课 \r\n  已完成\t=\t0\r\n"), both},
      {"blanks inside and around names and keys",
       Gbk(u8"[  任务 一 ]\r\n 目 录 = 第1课\r\n[\t二\t]\r\n目录=第2课\r\n"),
       {Gbk(u8"任务 一"), Gbk(u8"任务  一"), kSecond},
       {Gbk(u8"目 录")}},
      {"quoted values",
       Gbk(u8"[任务]\r\n目录 = \"第1课|第2课\" \r\n已完成='0'\r\n[二]\r\n目录=\"\"第3课\"\"\r\n"), both},
      {"blanks before [ and text after ]", Gbk(u8"  [任务]  ; 备注\r\n目录=第1课\r\n\t[二]x\r\n已完成=1\r\n"),
       both},
      {"a header without ]", Gbk(u8"[任务]\r\n目录=第1课\r\n[二\r\n已完成=1\r\n"), both},
      {"a ] inside a name", Gbk(u8"[任务]二]\r\n目录=第1课\r\n"), {Gbk(u8"任务]二"), kTask}},
      {"a key line before any section", Gbk(u8"目录=外面\r\n已完成=9\r\n[任务]\r\n已完成=0\r\n"), both},
      {"lines without =", Gbk(u8"[任务]\r\n目录\r\n第1课\r\n已完成=0\r\n"), both, {Gbk(u8"第1课")}},
      // Wine reads the keys under "[]" and "[ ]", like those before the first header, as a section named
      // "", which no task can have.
      {"empty and blank section names",
       Gbk(u8"[]\r\n目录=空\r\n[ ]\r\n目录=空白\r\n[任务]\r\n目录=第1课\r\n"),
       {kTask}},
      {"keys in other letter case", "[task]\r\nKey=1\r\nkEY2=2\r\n", {"task"}, {"key", "KEY2"}},
      {"0x80 and 0xFF",
       "[" + kTask + "\x80]\r\n" + kLessons + "=a\x80\r\n[\xFF]\r\n" + kLessons + "=\xFF\r\n",
       {kTask + "\x80", "\xFF"}},
      {"0xFF before ]",
       "[" + kTask + "\xFF]\r\n" + kLessons + "=a\r\n[" + kSecond + "]\r\n" + kDone + "=1\r\n",
       {kTask + "\xFF", kSecond}},
      {"a lone lead byte before the line break",
       "[" + kTask + "]\r\n" + kLessons + "=" + Gbk(u8"第1课") + "\xB5\r\n" + kDone + "=1\r\n[" + kSecond +
           "\xB5]\r\n" + kDone + "=2\r\n",
       {kTask, kSecond + "\xB5", kSecond}},
      {"Ctrl-Z around a value", "[" + kTask + "]\r\n" + kLessons + "=\x1A" + Gbk(u8"第1课") + "\x1A\r\n",
       both},
      {"vertical tab and form feed around a value", Gbk(u8"[任务]\r\n目录=\v第1课\f\r\n已完成= \v\r\n"),
       both},
      {"ideographic spaces around a value and a name",
       Gbk(u8"[\u3000任务\u3000]\r\n目录=\u3000第1课\u3000\r\n"),
       {Gbk(u8"\u3000任务\u3000"), kTask}},
  };
}

// Each test queues its work on one batch: Set, Get and AskWine only record requests. Nothing on
// Wine's side happens until Run.
class HandEditedStoreTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  testing::WineProfileBatch wine_;
};

// Each case yields three files: as edited, written by the store, and written by Wine. Every one is
// checked against the same keys.
TEST_F(HandEditedStoreTest, BothSidesReadThemAlikeAndEachSidesWriteKeepsThatSo) {
  const std::vector<HandEditedFile> files = HandEditedFiles();
  std::vector<WineReading> readings;
  for (size_t i = 0; i < files.size(); ++i) {
    const HandEditedFile& file = files[i];
    std::vector<Text> keys = {kLessons, kDone};
    // The extra keys go after the two store keys, so every case asks for at least the lessons and
    // completion keys.
    keys.insert(keys.end(), file.extraKeys.begin(), file.extraKeys.end());
    // Every listed section crossed with every key: a case with three sections and one extra key
    // asks for nine values.
    const auto values = EveryKeyOf(file.sections, keys);
    // Writes a fresh copy of the case's bytes, e.g. "store-written3.ini" for case 3, so the three
    // readings never share a file.
    const auto copy = [&](const std::string& name) {
      const std::filesystem::path path = folder_ / (name + std::to_string(i) + ".ini");
      WriteBytes(path, file.bytes);
      return path;
    };
    readings.push_back(testing::AskWine(wine_, file.label, copy("as-edited"), values));

    const std::filesystem::path storeWritten = copy("store-written");
    // The store's write happens now, before the batch runs, so Wine later reads the file as the
    // store left it.
    EXPECT_TRUE(testing::WriteValue(storeWritten, file.sections[0], kDone, "2")) << file.label;
    readings.push_back(testing::AskWine(wine_, file.label + " (written by the store)", storeWritten, values));

    const std::filesystem::path wineWritten = copy("wine-written");
    // Wine's write is only queued, ahead of the reading of the same file, so the batch writes it
    // before reading it.
    wine_.Set(wineWritten, file.sections[0], kDone, "2");
    readings.push_back(testing::AskWine(wine_, file.label + " (written by Wine)", wineWritten, values));
  }
  // Queued writes and readings run here together; the results can only be compared after this.
  ASSERT_TRUE(wine_.Run()) << wine_.Error();
  for (const WineReading& reading : readings) ExpectStoreReadsAsWine(wine_, reading);
}

// A store saved with a byte-order mark (UTF-8, or Notepad's "Unicode" in either byte order).
struct MarkedEncoding {
  std::string label;
  std::string mark;
  // The bytes of UTF-8 text in this encoding, without the mark.
  std::string (*encode)(std::string_view utf8);
};

// Splits each UTF-16 unit into two bytes, high byte first only when bigEndian. "任" (U+4EFB) gives
// 4E FB big-endian and FB 4E little-endian. A surrogate pair is written as two separate units.
std::string AsUtf16(std::string_view utf8, bool bigEndian) {
  std::string bytes;
  for (char16_t unit : DecodeToUtf16(utf8)) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// Each entry pairs the standard byte-order mark with a function that encodes the body. The body is
// encoded without the mark, which is prepended later.
const MarkedEncoding kMarkedEncodings[] = {
    {"UTF-8", "\xEF\xBB\xBF", [](std::string_view utf8) { return std::string(utf8); }},
    {"UTF-16LE", "\xFF\xFE", [](std::string_view utf8) { return AsUtf16(utf8, false); }},
    {"UTF-16BE", "\xFE\xFF", [](std::string_view utf8) { return AsUtf16(utf8, true); }},
};

// Lower-case byte pairs, each followed by a space, e.g. "\r\n" gives "0d 0a ". Long files that
// differ can then be compared byte by byte in the failure message.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
    hex += ' ';
  }
  return hex;
}

TEST_F(HandEditedStoreTest, StoresWithAByteOrderMarkReadAlikeAndStayInTheirEncodingWhenWritten) {
  // The body is kept as UTF-8 so each encoding can re-encode it. The section names and values
  // handed to both sides stay GBK.
  const std::string store = "[任务]\r\n目录=第1课|第2课\r\n已完成=0\r\n";
  const Text newTask = Gbk(u8"新任务");
  const std::vector<Text> sections = {kTask, newTask};
  std::vector<WineReading> readings;
  for (const MarkedEncoding& encoding : kMarkedEncodings) {
    // Mark first, then the encoded body, as an editor saving with a byte-order mark writes the
    // file.
    const std::string bytes = encoding.mark + encoding.encode(store);
    const auto copy = [&](const std::string& name) {
      const std::filesystem::path path = folder_ / (name + "-" + encoding.label + ".ini");
      WriteBytes(path, bytes);
      return path;
    };
    const auto values = EveryKeyOf(sections, {kLessons, kDone});
    readings.push_back(testing::AskWine(wine_, encoding.label, copy("as-saved"), values));

    const std::filesystem::path storeWritten = copy("store-written");
    EXPECT_TRUE(testing::WriteValue(storeWritten, kTask, kDone, "0,1")) << encoding.label;
    // Adds a whole new section to the marked file. The later byte comparison shows whether the new
    // section's text is also written in the file's own encoding.
    EXPECT_TRUE(testing::WriteTask(TaskStore(storeWritten), newTask, Gbk(u8"第3课"), "")) << encoding.label;
    readings.push_back(
        testing::AskWine(wine_, encoding.label + " (written by the store)", storeWritten, values));

    const std::filesystem::path wineWritten = copy("wine-written");
    wine_.Set(wineWritten, kTask, kDone, "0,1");
    wine_.Set(wineWritten, newTask, kLessons, Gbk(u8"第3课"));
    wine_.Set(wineWritten, newTask, kDone, "");
    readings.push_back(testing::AskWine(wine_, encoding.label + " (written by Wine)", wineWritten, values));
  }
  ASSERT_TRUE(wine_.Run()) << wine_.Error();
  for (const WineReading& reading : readings) ExpectStoreReadsAsWine(wine_, reading);

  // Both sides made the same changes to a file both read alike, in their own ways of writing: the files
  // must hold the same bytes, still in the file's own encoding.
  for (const MarkedEncoding& encoding : kMarkedEncodings) {
    // Both files received the same three changes in the same order: the completion list of kTask,
    // then newTask's two keys.
    const std::string storeBytes = ReadBytes(folder_ / ("store-written-" + encoding.label + ".ini"));
    const std::string wineBytes = ReadBytes(folder_ / ("wine-written-" + encoding.label + ".ini"));
    // Only Wine's file is checked for the mark directly. The equality below then requires the
    // store's file to begin with the same mark.
    EXPECT_EQ(wineBytes.substr(0, encoding.mark.size()), encoding.mark) << encoding.label;
    EXPECT_TRUE(storeBytes == wineBytes)
        << encoding.label << ": the files differ\n  store: " << Hex(storeBytes)
        << "\n  Wine:  " << Hex(wineBytes);
  }
}

}  // namespace
}  // namespace quorlin
