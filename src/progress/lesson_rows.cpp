#include "progress/lesson_rows.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quorlin {

LessonRows::LessonRows(std::string_view lessonList, std::shared_ptr<const void> keepAlive)
    : bytes_(lessonList), keepAlive_(std::move(keepAlive)) {
  starts_.reserve(static_cast<size_t>(CountListElements(lessonList, '|')) + 1);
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
