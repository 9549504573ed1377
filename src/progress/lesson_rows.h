#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "store/text/text.h"

namespace quorlin {

// A plan's lessons in order: one view of a lesson list value and where each lesson starts in it, two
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

  size_t size() const {
    const size_t entries = wide_ ? starts_.size() : offsets_.size();
    return entries == 0 ? 0 : entries - 1;
  }
  bool empty() const { return size() == 0; }
  // Row `row`, which must be below size(): valid while these rows or a copy of them live.
  std::string_view operator[](size_t row) const {
    const std::uint32_t start = Start(row);
    return {bytes_.data() + start, Start(row + 1) - 1 - start};
  }
  // The same, but a row past the end throws std::out_of_range.
  std::string_view at(size_t row) const;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  // Copies of the texts, for a caller that must own them.
  std::vector<Text> Texts() const;

  bool operator==(const LessonRows& other) const;

 private:
  static constexpr size_t kBlockShift = 8;  // rows of a block: 256

  template <typename TextList>
  void Join(const TextList& texts);
  void Reserve(size_t entries);
  // Adds the start of the next entry.
  void Push(std::uint32_t start);
  // Turns the blocked index into one four-byte start an entry, for a block too long for two-byte offsets.
  void Widen();
  std::uint32_t Start(size_t entry) const {
    return wide_ ? starts_[entry] : blockStarts_[entry >> kBlockShift] + offsets_[entry];
  }

  std::string_view bytes_;
  // Where each lesson starts, and one more entry one past the byte that ends the last: lesson `row` runs
  // from Start(row) to one byte before Start(row + 1), where its separator stands. A start is that of
  // its block of 256 entries plus a two-byte offset; when a block spans 64 KiB or more, every entry has
  // a four-byte start instead (a store is far below 4 GiB).
  std::vector<std::uint32_t> blockStarts_;
  std::vector<std::uint16_t> offsets_;
  std::vector<std::uint32_t> starts_;
  bool wide_ = false;
  std::shared_ptr<const void> keepAlive_;
};

}  // namespace quorlin
