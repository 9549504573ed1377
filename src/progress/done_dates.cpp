/*
 * Reads and writes the date list kept beside a plan's completion list. DoneDaysOfRows turns the
 * two stored lists into one optional day per lesson row. DateListOf and WritesDateList decide what
 * to write back from the ticks and those days. DatesLineUp tells whether the pair can be read that
 * way at all, and UnalignedDateListAfter edits a list that cannot, entry by entry.
 */
#include "progress/done_dates.h"

#include <algorithm>

namespace quorlin {

std::vector<std::optional<Day>> DoneDaysOfRows(const std::vector<Text>& completion, std::string_view dateList,
                                               int rowCount) {
  std::vector<std::optional<Day>> doneOn(static_cast<size_t>(std::max(rowCount, 0)));
  const std::vector<Text> dates = SplitList(dateList, ',');
  // A list that does not line up still yields rowCount entries, all without a day.
  if (dates.size() != completion.size()) return doneOn;
  for (size_t entry = 0; entry < dates.size(); ++entry) {
    const std::optional<Day> day = ParseIsoDate(dates[entry]);
    if (!day) continue;
    const int row = TextToInt(completion[entry]);
    // The first dated entry for a row wins, because a row that already has a day is never
    // overwritten; so a "-1" entry fills only the rows still empty, and rows named after it keep
    // its day.
    if (row == -1) {
      // "every row": the date goes to each row no other entry dates.
      for (auto& rowDay : doneOn) {
        if (!rowDay) rowDay = day;
      }
    } else if (row >= 0 && row < rowCount && !doneOn[static_cast<size_t>(row)]) {
      doneOn[static_cast<size_t>(row)] = day;
    }
  }
  return doneOn;
}

Text DateListOf(const std::vector<bool>& ticked, const std::vector<std::optional<Day>>& doneOn) {
  Text list;
  for (size_t row = 0; row < ticked.size(); ++row) {
    if (!ticked[row]) continue;
    if (!list.empty()) list += ',';
    // For example, ticked {yes, no, yes} with days {D, none, none} gives "D,-": an unticked row
    // writes nothing, and a ticked row without a day writes "-".
    list += row < doneOn.size() && doneOn[row] ? IsoDate(*doneOn[row]) : Text("-");
  }
  return list;
}

bool WritesDateList(std::string_view stored, const std::vector<bool>& ticked,
                    const std::vector<std::optional<Day>>& doneOn) {
  for (size_t row = 0; row < ticked.size() && row < doneOn.size(); ++row) {
    if (ticked[row] && doneOn[row]) return true;
  }
  // No ticked row has a day, so the list is written only to replace one the store already holds.
  return !stored.empty();
}

bool DatesLineUp(const std::vector<Text>& completion, std::string_view dateList) {
  return dateList.empty() || CountListElements(dateList, ',') == static_cast<int>(completion.size());
}

Text UnalignedDateListAfter(const std::vector<Text>& completion, std::string_view dateList,
                            const std::vector<int>& unticked, int newlyTicked, Day today) {
  const std::vector<Text> dates = SplitList(dateList, ',');
  std::vector<bool> dropped(dates.size());
  // Completion entries and date entries are paired by position; date entries past the end of the
  // completion list are never dropped.
  for (size_t entry = 0; entry < completion.size() && entry < dates.size(); ++entry) {
    const int row = TextToInt(completion[entry]);
    dropped[entry] = std::find(unticked.begin(), unticked.end(), row) != unticked.end();
  }
  Text list;
  const auto add = [&list](std::string_view entry) {
    if (!list.empty()) list += ',';
    list += entry;
  };
  for (size_t entry = 0; entry < dates.size(); ++entry) {
    if (!dropped[entry]) add(dates[entry]);
  }
  // For example, dates "d0,d1" for completion {"4","7"}, with row 7 unticked and two rows newly
  // ticked, become "d0,today,today".
  for (int tick = 0; tick < newlyTicked; ++tick) add(IsoDate(today));
  return list;
}

}  // namespace quorlin
