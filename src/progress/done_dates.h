#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "progress/clock.h"
#include "store/text/text.h"

namespace quorlin {

// The date list stands beside the completion list and has one entry per entry of it, in the same order:
// the day that row's tick was saved as YYYY-MM-DD, or "-" when it is not known. Entries are joined by ",".

// The day each of `rowCount` rows was done, where the lists tell it. A date list whose entry count differs
// from the completion list's cannot be lined up and tells nothing; an entry that is no date tells nothing
// of its row.
std::vector<std::optional<Day>> DoneDaysOfRows(const std::vector<Text>& completion, std::string_view dateList,
                                               int rowCount);

// The date list that goes with the completion list of these ticks.
Text DateListOf(const std::vector<bool>& ticked, const std::vector<std::optional<Day>>& doneOn);

// True when the date list is to be written with these ticks: it has a date to tell, or the store holds one
// (`stored`) to replace. A plan never dated keeps its section as it was.
bool WritesDateList(std::string_view stored, const std::vector<bool>& ticked,
                    const std::vector<std::optional<Day>>& doneOn);
// True when the date list can be lined up with the completion list: it has one entry per entry of it (or
// there is none at all).
bool DatesLineUp(const std::vector<Text>& completion, std::string_view dateList);

// A date list that cannot be lined up (an older version saved ticks without dates) is kept as it stands
// rather than guessed at: a save only drops the entries of the rows it unticks (those at the places of
// their entries in the completion list) and adds `today` once for each row it ticks.
Text UnalignedDateListAfter(const std::vector<Text>& completion, std::string_view dateList,
                            const std::vector<int>& unticked, int newlyTicked, Day today);

}  // namespace quorlin
