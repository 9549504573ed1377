/*
 * Compares how the store reads a profile file with how Wine's profile functions read it. AskWine
 * only queues calls in a WineProfileBatch: one names call, then one get call per requested key. It
 * records their indices in a WineReading. After the batch has run, ExpectStoreReadsAsWine looks up
 * those results by index and checks them against TaskStore::ListTaskNames and ReadValue. Two
 * differences are allowed before comparing: Wine's name list is reduced to one entry per name that
 * SameSectionName matches, and a trailing lead byte in a store value is replaced as Wine shows it.
 */
#include "side_by_side.h"

#include <gtest/gtest.h>

#include <cctype>

#include "store/task_store.h"
#include "support/gbk.h"
#include "support/store_access.h"

namespace quorlin::testing {

WineReading AskWine(WineProfileBatch& batch, std::string label, const std::filesystem::path& file,
                    const std::vector<ValueAt>& values) {
  // Only call indices are kept here; the results exist only after batch.Run(), which must come
  // before ExpectStoreReadsAsWine.
  WineReading reading{std::move(label), file, batch.Names(file), {}};
  for (const ValueAt& at : values) reading.values.emplace_back(at, batch.Get(file, at.section, at.key));
  return reading;
}

std::vector<ValueAt> EveryKeyOf(const std::vector<Text>& sections, const std::vector<Text>& keys) {
  std::vector<ValueAt> values;
  for (const Text& section : sections) {
    // The order is by section first: sections {A, B} with keys {k1, k2} give A/k1, A/k2, B/k1,
    // B/k2.
    for (const Text& key : keys) values.push_back({section, key});
  }
  return values;
}

bool SameSectionName(std::string_view a, std::string_view b) {
  // Sizes must be equal because folding a one-byte letter keeps its length, and every longer
  // character must match byte for byte.
  if (a.size() != b.size()) return false;
  for (size_t at = 0; at < a.size();) {
    const size_t length = CharLength(a, at);
    // Only one-byte characters are folded, so the second byte of a two-byte character is compared
    // exactly, even when it falls in the ASCII letter range.
    if (length == 1) {
      if (std::tolower(static_cast<unsigned char>(a[at])) !=
          std::tolower(static_cast<unsigned char>(b[at]))) {
        return false;
      }
    } else if (a.substr(at, length) != b.substr(at, length)) {
      return false;
    }
    // Positions are measured on `a` only; since both views have the same size, `b` is cut at the
    // same places.
    at += length;
  }
  return true;
}

std::string Shown(std::string_view gbk) {
  static constexpr size_t kShownBytes = 64;
  static constexpr char kDigits[] = "0123456789abcdef";
  // At most 64 bytes are shown; a 12000-byte value ends its message in "... (12000 bytes)".
  const std::string_view head = gbk.substr(0, kShownBytes);
  std::string hex;
  for (unsigned char c : head) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
    hex += ' ';
  }
  std::string shown = "[" + hex + "] \"" + Utf8(head) + "\"";
  if (gbk.size() > kShownBytes) shown += " ... (" + std::to_string(gbk.size()) + " bytes)";
  return shown;
}

namespace {

std::vector<Text> WithoutRepeats(const std::vector<Text>& names) {
  std::vector<Text> distinct;
  for (const Text& name : names) {
    bool seen = false;
    // The first spelling is kept: for "Task" followed by "TASK", only "Task" stays.
    for (const Text& earlier : distinct) seen = seen || SameSectionName(earlier, name);
    if (!seen) distinct.push_back(name);
  }
  return distinct;
}

// The one deliberate difference in what a value holds: a lead byte that ends a value is no character, and
// the store keeps it as it is, where Wine's conversion reads "?".
Text AsWineShowsIt(Text value) {
  // Only the last byte is replaced, so the value keeps its length.
  if (!EndsOnCharBoundary(value)) value.back() = '?';
  return value;
}

std::string ShownList(const std::vector<Text>& names) {
  std::string shown;
  for (const Text& name : names) shown += "\n    " + Shown(name);
  return shown;
}

}  // namespace

void ExpectStoreReadsAsWine(const WineProfileBatch& batch, const WineReading& reading) {
  // Wine's buffer holds each name with its zero and then the closing zero; SplitZeroList stops at
  // that empty entry.
  const std::vector<Text> wineNames = WithoutRepeats(SplitZeroList(batch.Result(reading.names).bytes));
  const std::vector<Text> storeNames = TaskStore::ListTaskNames(reading.file);
  // The vectors are compared in order, so the store must list names in the order of their first
  // appearance in Wine's list.
  EXPECT_TRUE(storeNames == wineNames)
      << reading.label << ": the section names differ\n  store:" << ShownList(storeNames)
      << "\n  Wine:" << ShownList(wineNames);
  for (const auto& [at, call] : reading.values) {
    const Text wine = batch.Result(call).bytes;
    const Text store = ReadValue(reading.file, at.section, at.key);
    // Only the store's value is adjusted; Wine's bytes are compared exactly as the function
    // returned them.
    EXPECT_TRUE(AsWineShowsIt(store) == wine)
        << reading.label << ": the value of " << Shown(at.key) << " in " << Shown(at.section)
        << " differs\n  store: " << Shown(store) << "\n  Wine:  " << Shown(wine);
  }
}

}  // namespace quorlin::testing
