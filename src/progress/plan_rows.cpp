/*
 * Rebuilds a plan's per-lesson data when rows are inserted, removed or reordered, and builds the
 * RowOrigins that describe such changes. FollowRows reads the old vectors through `from` into
 * fresh ones and assigns them only after the loop. No old value is therefore overwritten while
 * later rows still read it. WithNewRows, WithoutRow and WithSwappedRows each map every new row to
 * its old row, for FollowRows to apply.
 */
#include "progress/plan_rows.h"

#include <numeric>
#include <utility>

namespace quorlin {

void FollowRows(Plan& plan, const RowOrigins& from) {
  std::vector<Text> lessons;
  std::vector<bool> ticked;
  std::vector<std::optional<Day>> doneOn;
  TickTimes tickChangedAt;
  std::vector<LessonLink> links;
  std::vector<std::optional<size_t>> loadedRows;
  lessons.reserve(from.size());
  ticked.reserve(from.size());
  loadedRows.reserve(from.size());
  // An empty day or time list stays empty, so a plan without days or times gains no entries for
  // them.
  const bool dated = !plan.doneOn.empty();
  const bool timed = !plan.tickChangedAt.empty();
  for (size_t row = 0; row < from.size(); ++row) {
    const std::optional<size_t> old = from[row];
    lessons.emplace_back(old ? plan.lessons.at(*old) : std::string_view());
    ticked.push_back(old && *old < plan.ticked.size() && plan.ticked[*old]);
    if (dated) doneOn.push_back(old && *old < plan.doneOn.size() ? plan.doneOn[*old] : std::nullopt);
    if (timed)
      tickChangedAt.push_back(old && *old < plan.tickChangedAt.size() ? plan.tickChangedAt[*old]
                                                                      : std::nullopt);
    // Links are re-keyed to the new row numbers. Rows are visited in order, so the new list stays
    // sorted by lesson, as LinkOf needs.
    if (const auto link = old ? plan.outline.LinkOf(static_cast<int>(*old)) : std::nullopt)
      links.push_back({static_cast<int>(row), Text(*link)});
    // An unedited plan's rows are the rows it was loaded as.
    if (!old)
      loadedRows.emplace_back();
    else
      loadedRows.push_back(plan.loadedRows.empty() ? old : plan.loadedRows.at(*old));
  }
  plan.lessons = LessonRows(lessons);
  plan.ticked = std::move(ticked);
  plan.doneOn = std::move(doneOn);
  plan.tickChangedAt = std::move(tickChangedAt);
  plan.outline.links = std::move(links);
  plan.loadedRows = std::move(loadedRows);
}

Text LessonListOf(const std::vector<Text>& lessons) {
  Text list;
  for (const Text& lesson : lessons) {
    // The separator goes before every lesson but the first. An empty list gives an empty value,
    // because the loop body never runs.
    if (&lesson != &lessons.front()) list += '|';
    list += lesson;
  }
  return list;
}

RowOrigins WithNewRows(size_t size, size_t at, size_t count) {
  RowOrigins from;
  from.reserve(size + count);
  // Example: size 3, at 1, count 1 gives {0, none, 1, 2}.
  for (size_t row = 0; row < at; ++row) from.emplace_back(row);
  from.insert(from.end(), count, std::nullopt);
  for (size_t row = at; row < size; ++row) from.emplace_back(row);
  return from;
}

RowOrigins WithoutRow(size_t size, size_t row) {
  RowOrigins from;
  from.reserve(size);
  for (size_t old = 0; old < size; ++old)
    if (old != row) from.emplace_back(old);
  return from;
}

RowOrigins WithSwappedRows(size_t size, size_t a, size_t b) {
  RowOrigins from;
  from.reserve(size);
  for (size_t row = 0; row < size; ++row) from.emplace_back(row);
  // .at throws std::out_of_range when `a` or `b` is not below `size`.
  std::swap(from.at(a), from.at(b));
  return from;
}

}  // namespace quorlin
