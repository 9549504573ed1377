#pragma once

#include "progress/lesson_match.h"
#include "progress/plan_outline.h"

namespace quorlin {

// What updating a plan does to its chapters and links, counted for the person to see before it happens.
struct OutlineChanges {
  int chaptersAdded = 0;
  int chaptersRemoved = 0;
  int chaptersRenamed = 0;  // a chapter that still begins at the same kept lesson under another title
  int linksAdded = 0;       // a lesson that gains an address (a new lesson's included)
  int linksChanged = 0;     // a kept lesson whose address differs
  int linksRemoved = 0;     // a kept lesson that loses its address (a removed lesson's goes with it)

  bool operator==(const OutlineChanges&) const = default;
  bool AnyChapter() const { return chaptersAdded + chaptersRemoved + chaptersRenamed > 0; }
  bool AnyLink() const { return linksAdded + linksChanged + linksRemoved > 0; }
};

// Chapters are matched by their title as lessons are by their text; of those left unmatched, an old and a
// new chapter beginning at the same lesson (matched by `lessons`) count as one renamed.
OutlineChanges CompareOutlines(const PlanOutline& before, const PlanOutline& after,
                               const LessonMatch& lessons);

}  // namespace quorlin
