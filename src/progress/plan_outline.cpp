/*
 * Writes a plan's chapters and links in their stored list form, reads them back, and looks them up
 * by lesson row. ListValue writes and ForEachEntry reads one shared format, so the chapter and
 * link functions differ only in which members they fill. ChapterOf and LinkOf binary-search, so
 * they need ascending lesson order. The parsers keep that order by dropping any entry that is not
 * past the previous one.
 */
#include "progress/plan_outline.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace quorlin {
namespace {

// Example: chapters {0, "A"} and {12, "B"} give "0:A|12:B", and no entries give an empty value.
template <typename Entry>
Text ListValue(const std::vector<Entry>& entries, const Text Entry::*text, int Entry::*row) {
  Text value;
  for (const Entry& entry : entries) {
    if (!value.empty()) value += '|';
    value += std::to_string(entry.*row);
    value += ':';
    value += entry.*text;
  }
  return value;
}

// Calls `take` with the row and text of each well-formed entry whose row is past the previous one and
// within the plan.
template <typename Take>
void ForEachEntry(std::string_view value, int lessons, Take&& take) {
  int previous = -1;
  ForEachListElement(value, '|', [&](std::string_view entry) {
    const size_t colon = entry.find(':');
    int row = -1;
    if (colon == std::string_view::npos) return true;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + colon, row);
    // `previous` advances only when an entry is taken. Example: with 6 lessons, "3:a|2:b|5:c"
    // yields rows 3 and 5, and a negative row never passes.
    if (error != std::errc() || end != entry.data() + colon || row <= previous || row >= lessons) return true;
    previous = row;
    // The text is everything after the first colon, so it may itself hold ':'.
    take(row, entry.substr(colon + 1));
    return true;
  });
}

}  // namespace

std::optional<size_t> PlanOutline::ChapterOf(int row) const {
  // upper_bound finds the first chapter starting after `row`, and the chapter before it holds the
  // row. Example: with chapters at 0 and 12, row 12 gives index 1 and row 5 gives index 0.
  const auto after = std::upper_bound(chapters.begin(), chapters.end(), row,
                                      [](int r, const Chapter& chapter) { return r < chapter.firstLesson; });
  if (after == chapters.begin()) return std::nullopt;
  return static_cast<size_t>(after - chapters.begin() - 1);
}

std::pair<int, int> PlanOutline::LessonsOf(size_t index, int lessons) const {
  const int end = index + 1 < chapters.size() ? chapters[index + 1].firstLesson : lessons;
  return {chapters[index].firstLesson, end};
}

std::optional<std::string_view> PlanOutline::LinkOf(int row) const {
  const auto at = std::lower_bound(links.begin(), links.end(), row,
                                   [](const LessonLink& link, int r) { return link.lesson < r; });
  if (at == links.end() || at->lesson != row) return std::nullopt;
  // The view points into the stored address, so it stays valid only while `links` is unchanged.
  return std::string_view(at->address);
}

Text ChapterListValue(const std::vector<Chapter>& chapters) {
  return ListValue(chapters, &Chapter::title, &Chapter::firstLesson);
}

Text LinkListValue(const std::vector<LessonLink>& links) {
  return ListValue(links, &LessonLink::address, &LessonLink::lesson);
}

std::vector<Chapter> ParseChapterList(std::string_view value, int lessons) {
  std::vector<Chapter> chapters;
  ForEachEntry(value, lessons, [&](int row, std::string_view title) {
    chapters.push_back({row, Text(title)});
  });
  return chapters;
}

std::vector<LessonLink> ParseLinkList(std::string_view value, int lessons) {
  std::vector<LessonLink> links;
  ForEachEntry(value, lessons, [&](int row, std::string_view address) {
    links.push_back({row, Text(address)});
  });
  return links;
}

}  // namespace quorlin
