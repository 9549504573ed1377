#include "progress/lesson_rows.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quorlin {

LessonRows::LessonRows(std::string_view lessonList, std::shared_ptr<const void> keepAlive)
    : bytes_(lessonList), keepAlive_(std::move(keepAlive)) {
  // Every lesson but the last ends at a bar, so counting bar bytes (a bar that is the second byte of a
  // character too) reserves enough without a second scan by the character rules. A plain loop with a count
  // of 32 bits (a store is below 4 GiB) is vectorised to several times the speed of std::count, which
  // widens every byte to 64 bits.
  std::uint32_t bars = 0;
  for (const char c : lessonList) bars += c == '|';
  starts_.reserve(size_t{bars} + 2);
  const char* const first = lessonList.data();
  std::uint32_t end = 0;
  ForEachListElement(lessonList, '|', [&](std::string_view lesson) {
    starts_.push_back(static_cast<std::uint32_t>(lesson.data() - first));
    end = static_cast<std::uint32_t>(lesson.data() - first + lesson.size());
    return true;
  });
  if (!starts_.empty()) starts_.push_back(end + 1);
}

LessonRows::LessonRows(const std::vector<Text>& texts) { Join(texts); }

LessonRows::LessonRows(std::initializer_list<std::string_view> texts) { Join(texts); }

template <typename TextList>
void LessonRows::Join(const TextList& texts) {
  if (std::empty(texts)) return;
  auto joined = std::make_shared<std::string>();
  starts_.reserve(std::size(texts) + 1);
  for (const std::string_view text : texts) {
    starts_.push_back(static_cast<std::uint32_t>(joined->size()));
    joined->append(text);
    joined->push_back('|');
  }
  starts_.push_back(static_cast<std::uint32_t>(joined->size()));
  bytes_ = *joined;
  keepAlive_ = std::move(joined);
}

std::string_view LessonRows::at(size_t row) const {
  if (row >= size()) throw std::out_of_range("no such lesson row");
  return (*this)[row];
}

std::vector<Text> LessonRows::Texts() const { return std::vector<Text>(begin(), end()); }

bool LessonRows::operator==(const LessonRows& other) const {
  return std::equal(begin(), end(), other.begin(), other.end());
}

}  // namespace quorlin
