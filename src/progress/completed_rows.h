#pragma once

#include <string_view>
#include <vector>

#include "store/text/text.h"

namespace quorlin {

// The rows a completion list ticks in a checklist of `rowCount` rows: each entry is read by TextToInt;
// 0..rowCount-1 names a row, -1 every row and any other number nothing.
std::vector<bool> CompletedRows(const std::vector<Text>& completion, int rowCount);
// The same for a completion list as the store holds it (entries separated by ","), read in place.
std::vector<bool> CompletedRows(std::string_view completionList, int rowCount);

// The number of distinct rows CompletedRows ticks, so that counts always agree with the checklist, for a
// completion list as the store holds it (entries separated by ","), read in place.
int CountCompletedRows(std::string_view completionList, int rowCount);

// The ticked row numbers, ascending, joined by ",": the completion list of these ticks.
Text CompletionListOf(const std::vector<bool>& ticked);

}  // namespace quorlin
