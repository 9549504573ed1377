#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "store/text.h"

namespace quorlin {

// A plan's lessons in order: one view of a lesson list value and where each lesson starts in it, four
// bytes a lesson instead of a string each. The bytes live in whatever `keepAlive` holds (the store's
// parsed document, shared rather than copied) or, for rows built from texts, in a buffer of their own.
class LessonRows {
 public:
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(const LessonRows* rows, size_t row) : rows_(rows), row_(row) {}

    std::string_view operator*() const { return (*rows_)[row_]; }
    std::string_view operator[](difference_type n) const { return (*rows_)[row_ + static_cast<size_t>(n)]; }
    Iterator& operator++() { return ++row_, *this; }
    Iterator operator++(int) { return {rows_, row_++}; }
    Iterator& operator--() { return --row_, *this; }
    Iterator operator--(int) { return {rows_, row_--}; }
    Iterator& operator+=(difference_type n) { return row_ += static_cast<size_t>(n), *this; }
    Iterator& operator-=(difference_type n) { return row_ -= static_cast<size_t>(n), *this; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.row_) - static_cast<difference_type>(b.row_);
    }
    bool operator==(const Iterator& other) const { return row_ == other.row_; }
    auto operator<=>(const Iterator& other) const { return row_ <=> other.row_; }

   private:
    const LessonRows* rows_ = nullptr;
    size_t row_ = 0;
  };
  using value_type = std::string_view;
  using iterator = Iterator;
  using const_iterator = Iterator;

  LessonRows() = default;
  // The lessons of a lesson list, split at "|" as SplitList splits it; `lessonList` stays valid as long as
  // `keepAlive` does.
  LessonRows(std::string_view lessonList, std::shared_ptr<const void> keepAlive);
  // Rows of these texts, which may hold any byte, "|" too: for lessons that are not in a store.
  explicit LessonRows(const std::vector<Text>& texts);
  LessonRows(std::initializer_list<std::string_view> texts);

  size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
  bool empty() const { return size() == 0; }
  // Row `row`, which must be below size(): valid while these rows or a copy of them live.
  std::string_view operator[](size_t row) const {
    const std::uint32_t start = starts_[row];
    return {bytes_.data() + start, starts_[row + 1] - 1 - start};
  }
  // The same, but a row past the end throws std::out_of_range.
  std::string_view at(size_t row) const;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  // Copies of the texts, for a caller that must own them.
  std::vector<Text> Texts() const;

  bool operator==(const LessonRows& other) const;

 private:
  template <typename TextList>
  void Join(const TextList& texts);

  std::string_view bytes_;
  // Where each lesson starts, and one more entry one past the byte that ends the last: lesson `row` runs
  // from starts_[row] to one byte before starts_[row + 1], where its separator stands. A store is far
  // below 4 GiB, so four bytes an entry are enough.
  std::vector<std::uint32_t> starts_;
  std::shared_ptr<const void> keepAlive_;
};

}  // namespace quorlin
