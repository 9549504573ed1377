/*
 * Builds the compact start index for LessonRows, either over a lesson list value held by another
 * owner or over texts joined into a buffer of its own. Both paths push one start per lesson and
 * then a closing start one past the byte after the last lesson, which the row accessors rely on.
 */
#include "progress/lesson_rows.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quorlin {

LessonRows::LessonRows(std::string_view lessonList, std::shared_ptr<const void> keepAlive)
    : bytes_(lessonList), keepAlive_(std::move(keepAlive)) {
  // One entry per lesson, plus the closing one.
  Reserve(static_cast<size_t>(CountListElements(lessonList, '|')) + 1);
  const char* const first = lessonList.data();
  std::uint32_t end = 0;
  bool any = false;
  ForEachListElement(lessonList, '|', [&](std::string_view lesson) {
    Push(static_cast<std::uint32_t>(lesson.data() - first));
    end = static_cast<std::uint32_t>(lesson.data() - first + lesson.size());
    any = true;
    return true;
  });
  // For example, "ab|c" pushes 0 and 3, then 5, so row 1 is 5 - 1 - 3 = 1 byte long. A list that
  // yields no lesson pushes nothing and has no rows.
  if (any) Push(end + 1);
}

void LessonRows::Reserve(size_t entries) {
  blockStarts_.reserve((entries >> kBlockShift) + 1);
  offsets_.reserve(entries);
}

void LessonRows::Push(std::uint32_t start) {
  if (wide_) {
    starts_.push_back(start);
    return;
  }
  // Every 256th entry starts a block whose absolute start is kept; the other entries store only
  // their distance from it.
  if ((offsets_.size() & ((size_t{1} << kBlockShift) - 1)) == 0) blockStarts_.push_back(start);
  const std::uint32_t offset = start - blockStarts_.back();
  if (offset > UINT16_MAX) {
    Widen();
    starts_.push_back(start);
    return;
  }
  offsets_.push_back(static_cast<std::uint16_t>(offset));
}

void LessonRows::Widen() {
  // Reserves the full capacity so that the entries still to come fit without the vector growing
  // again.
  starts_.reserve(offsets_.capacity());
  for (size_t entry = 0; entry < offsets_.size(); ++entry) starts_.push_back(Start(entry));
  wide_ = true;
  blockStarts_ = {};
  offsets_ = {};
}

LessonRows::LessonRows(const std::vector<Text>& texts) { Join(texts); }

LessonRows::LessonRows(std::initializer_list<std::string_view> texts) { Join(texts); }

template <typename TextList>
void LessonRows::Join(const TextList& texts) {
  if (std::empty(texts)) return;
  auto joined = std::make_shared<std::string>();
  Reserve(std::size(texts) + 1);
  // Rows are bounded by their starts, not by the "|" appended after each, so a text that contains
  // "|" still reads back whole.
  for (const std::string_view text : texts) {
    Push(static_cast<std::uint32_t>(joined->size()));
    joined->append(text);
    joined->push_back('|');
  }
  Push(static_cast<std::uint32_t>(joined->size()));
  bytes_ = *joined;
  // bytes_ views the string inside the shared buffer, and moving the pointer leaves that string
  // where it is.
  keepAlive_ = std::move(joined);
}

std::string_view LessonRows::at(size_t row) const {
  if (row >= size()) throw std::out_of_range("no such lesson row");
  return (*this)[row];
}

std::vector<Text> LessonRows::Texts() const { return std::vector<Text>(begin(), end()); }

bool LessonRows::operator==(const LessonRows& other) const {
  // Compares the lesson texts, not how or where they are stored.
  return std::equal(begin(), end(), other.begin(), other.end());
}

}  // namespace quorlin
