#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "store/text/text.h"
#include "store/text/text_encoding.h"

namespace quorlin {

// What converting a plan noticed besides its lessons.
struct PlanNotes {
  // The offset of the zero byte (of a UTF-16 plan: the zero unit) that ended the plan while text followed.
  std::optional<size_t> zeroByteAt;
  // The plan is UTF-8 whose last character was cut off (a file cut short): that character was left out.
  bool lastCharacterCut = false;
  // Characters the store cannot keep, which became '?', each once; added to those listed already.
  std::u32string unkept;
};

// The lesson list that an import writes under 目录: the plan converted to the store's text, one lesson per
// line.
Text LessonListFromPlan(std::string_view fileBytes, PlanNotes* notes = nullptr);

// The plan's text as UTF-8, its line ends as they are: read as LessonListFromPlan reads it (the same
// encodings, up to the same zero byte, noted alike), for a reader that needs the file's own lines. A part
// of `fileBytes` when the plan is UTF-8, else the text converted into `converted`.
std::string_view PlanTextAsUtf8(std::string_view fileBytes, std::string& converted,
                                PlanNotes* notes = nullptr);

// LessonListFromPlan for a plan read piece by piece, so that a large file is never held whole next to its
// lessons. It takes the common form, UTF-8 (with a byte-order mark or without), as far as nothing else is
// seen: a UTF-16 byte-order mark, a zero byte or bytes that are no UTF-8 end it, and the caller then gives
// the whole file to LessonListFromPlan instead. Each lesson list it gives is the one LessonListFromPlan
// gives for the same bytes.
class StreamedLessonList {
 public:
  // `expectedBytes`: the file's size, as far as it is known.
  explicit StreamedLessonList(size_t expectedBytes);

  // The next bytes of the file. False when the plan needs the whole file at once.
  bool Add(std::string_view piece);
  // The lesson list after the file's last piece, or nothing when the plan needs the whole file.
  std::optional<Text> Finish(PlanNotes* notes);

 private:
  void Push(std::string_view bytes);

  ValidUtf8ToGbkEncoder encoder_;
  bool usable_ = true;
  bool started_ = false;  // the file's first bytes, with their byte-order mark, are known
  std::string head_;      // the first bytes until then
  // The last bytes given, not converted yet: a character cut off at the end of the file lies in them.
  std::string tail_;
};

}  // namespace quorlin
