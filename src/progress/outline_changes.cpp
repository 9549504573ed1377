/*
 * Counts what a plan update does to chapters and links. Chapter titles are matched with the same
 * text matching as lessons. Old and new chapters left over are then paired by their first lesson,
 * through the lesson match. Links are compared for each new row against the old row it keeps.
 */
#include "progress/outline_changes.h"

#include <optional>
#include <set>

namespace quorlin {
namespace {

std::vector<Text> Titles(const std::vector<Chapter>& chapters) {
  std::vector<Text> titles;
  titles.reserve(chapters.size());
  for (const Chapter& chapter : chapters) titles.push_back(chapter.title);
  return titles;
}

void CountChapters(const PlanOutline& before, const PlanOutline& after, const LessonMatch& lessons,
                   OutlineChanges& changes) {
  const LessonMatch titles = MatchLessons(Titles(before.chapters), Titles(after.chapters));
  // The first lessons (old rows) of the old chapters whose title is gone, each to be paired once.
  std::multiset<int> startsLeft;
  for (const int index : titles.removed)
    startsLeft.insert(before.chapters[static_cast<size_t>(index)].firstLesson);
  int renamed = 0;
  for (size_t index = 0; index < after.chapters.size(); ++index) {
    if (titles.oldRowOf[index] >= 0) continue;
    const int first = after.chapters[index].firstLesson;
    // A new chapter whose first lesson lies outside the new lesson rows cannot be paired.
    if (first < 0 || static_cast<size_t>(first) >= lessons.oldRowOf.size()) continue;
    const int oldFirst = lessons.oldRowOf[static_cast<size_t>(first)];
    const auto paired = oldFirst >= 0 ? startsLeft.find(oldFirst) : startsLeft.end();
    if (paired == startsLeft.end()) continue;
    startsLeft.erase(paired);
    ++renamed;
  }
  changes.chaptersRenamed = renamed;
  // For example, old "A"@0 and "B"@3 and new "A"@0 and "C"@3, with lesson 3 kept: "C" pairs with
  // "B", giving one rename and no chapter added or removed.
  changes.chaptersAdded = titles.added - renamed;
  changes.chaptersRemoved = static_cast<int>(titles.removed.size()) - renamed;
}

void CountLinks(const PlanOutline& before, const PlanOutline& after, const LessonMatch& lessons,
                OutlineChanges& changes) {
  // Only new rows are walked, so a removed lesson's link is never counted as removed, while a new
  // lesson's link counts as added.
  for (size_t row = 0; row < lessons.oldRowOf.size(); ++row) {
    const std::optional<std::string_view> now = after.LinkOf(static_cast<int>(row));
    const int oldRow = lessons.oldRowOf[row];
    const std::optional<std::string_view> was =
        oldRow >= 0 ? before.LinkOf(oldRow) : std::optional<std::string_view>();
    if (now && !was) ++changes.linksAdded;
    if (!now && was) ++changes.linksRemoved;
    if (now && was && *now != *was) ++changes.linksChanged;
  }
}

}  // namespace

OutlineChanges CompareOutlines(const PlanOutline& before, const PlanOutline& after,
                               const LessonMatch& lessons) {
  OutlineChanges changes;
  CountChapters(before, after, lessons, changes);
  CountLinks(before, after, lessons, changes);
  return changes;
}

}  // namespace quorlin
