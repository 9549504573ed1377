#include "progress/completed_rows.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "progress/percent.h"

namespace quorlin {
namespace {

// `forEach(visit)` calls `visit` with each entry of a completion list while it returns true.
template <typename ForEach>
std::vector<bool> TickedRows(ForEach forEach, int rowCount) {
  std::vector<bool> ticked(std::max(rowCount, 0), false);
  bool everyRow = false;
  // A -1 ticks every row whatever else the list names: once seen, the rest need not be read.
  forEach([&](std::string_view entry) {
    const int row = TextToInt(entry);
    everyRow = row == -1;
    if (row >= 0 && row < rowCount) ticked[row] = true;
    return !everyRow;
  });
  if (everyRow) return std::vector<bool>(ticked.size(), true);
  return ticked;
}

// The length of a list as the app writes it: row numbers in plain digits, ascending, each below `rowCount`,
// joined by ",". Nothing for any other list.
std::optional<int> CountWrittenList(std::string_view list, int rowCount) {
  int entries = 0;
  std::int64_t previous = -1;
  std::int64_t row = -1;  // -1 while no digit of the entry has been read
  for (const char c : list) {
    if (c >= '0' && c <= '9') {
      row = (row < 0 ? 0 : row * 10) + (c - '0');
      if (row >= rowCount) return std::nullopt;
    } else if (c == ',' && row > previous) {
      previous = row;
      row = -1;
      ++entries;
    } else {
      return std::nullopt;
    }
  }
  if (row < 0) return entries;
  if (row <= previous) return std::nullopt;
  return entries + 1;
}

template <typename ForEach>
int CountTickedRows(ForEach forEach, int rowCount) {
  if (rowCount <= 0) return 0;
  // Lists the app writes are ascending, distinct and in range: their length is the count, no table needed.
  int previous = -1;
  int entries = 0;
  const bool plain = forEach([&](std::string_view entry) {
    const int row = TextToInt(entry);
    if (row <= previous || row >= rowCount) return false;
    previous = row;
    ++entries;
    return true;
  });
  if (plain) return entries;

  std::vector<bool> ticked = TickedRows(forEach, rowCount);
  return static_cast<int>(std::count(ticked.begin(), ticked.end(), true));
}

auto EntriesOf(const std::vector<Text>& completion) {
  return [&completion](auto visit) {
    for (const Text& entry : completion) {
      if (!visit(std::string_view(entry))) return false;
    }
    return true;
  };
}

auto EntriesOf(std::string_view completionList) {
  return [completionList](auto visit) { return ForEachListElement(completionList, ',', visit); };
}

}  // namespace

std::vector<bool> CompletedRows(const std::vector<Text>& completion, int rowCount) {
  return TickedRows(EntriesOf(completion), rowCount);
}

std::vector<bool> CompletedRows(std::string_view completionList, int rowCount) {
  return TickedRows(EntriesOf(completionList), rowCount);
}

int CountCompletedRows(std::string_view completionList, int rowCount) {
  if (const std::optional<int> count = CountWrittenList(completionList, rowCount)) return *count;
  return CountTickedRows(EntriesOf(completionList), rowCount);
}

Text CompletionListOf(const std::vector<bool>& ticked) {
  Text list;
  for (size_t row = 0; row < ticked.size(); ++row) {
    if (!ticked[row]) continue;
    if (!list.empty()) list += ',';
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, row);
    list.append(digits, result.ptr);
  }
  return list;
}

}  // namespace quorlin
