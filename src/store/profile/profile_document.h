#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/text/text.h"

namespace quorlin {

// One change to a file's bytes: `erase` bytes at `at` are replaced by `insert`.
struct Splice {
  size_t at = 0;
  size_t erase = 0;
  std::string insert;
};

// Several changes to a file's bytes, in file order and apart from each other; none changes nothing.
using Splices = std::vector<Splice>;

std::string ApplySplice(std::string_view bytes, const Splice& splice);

// The bytes of a profile file, parsed into sections and keys.
//
// The file is read as the Windows profile functions read it. A header is a line whose first non-blank
// byte is "[" and which has a "]" after it; the section name runs to the last "]" of the line and is
// trimmed of blanks. Any other line with more than blanks is a key line: "key=value" (the first "="), or
// a key without a value when there is no "=". The key is trimmed; the value is what follows the "=" up to
// the line break, read as ValueAsRead gives it, and written so that it reads back the same. Lines end
// with CR LF, LF or CR. Names and keys match without regard to the case of ASCII letters
// (EqualsIgnoringCase); when a name or key repeats, the first one counts, and later sections of the same
// name are hidden.
//
// Only the places of headers and key lines are kept, eight bytes each (where they begin and end), plus at
// most 40 bytes for each header with a name (its place and its name's, a hash table of the names, each
// name's first header); names and keys are read again from the bytes when looked up. Comments, blank
// lines and other text cost nothing beyond their bytes. A text of 2 GiB or more, far past any store, is taken
// as having no sections.
class ProfileDocument {
 public:
  explicit ProfileDocument(std::string bytes);
  ProfileDocument(const ProfileDocument&) = delete;
  ProfileDocument& operator=(const ProfileDocument&) = delete;

  std::string_view Bytes() const { return bytes_; }

  // Distinct non-empty section names in the order of their first header.
  std::vector<Text> SectionNames() const;
  // The same names as views into the bytes.
  std::vector<std::string_view> SectionNameViews() const;
  // The name as the first header of that name spells it (its letter case may differ), or nothing.
  std::optional<std::string_view> SpellingOf(std::string_view name) const;

  std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

  // Calls `visit` with the values of two keys (empty when missing) of each section, once per name, in the
  // order of SectionNames: what FindValue gives for each, without looking each section up by its name.
  void ForEachSectionValues(std::string_view firstKey, std::string_view secondKey,
                            const std::function<void(std::string_view, std::string_view)>& visit) const;

  // The change that gives `key` of `section` the value: replaced in place, else a key line added after
  // the section's last key, else a new section at the end of the file. Lines written end with CR LF.
  // `section` and `key` must already be trimmed. Nothing when the value is already that.
  std::optional<Splice> SetValue(std::string_view section, std::string_view key,
                                 std::string_view value) const;

  // The change that gives several keys of one section their values, as one change of the file: the
  // keys are set in the order given, each as SetValue would. Nothing when every value is already that.
  std::optional<Splice> SetValues(
      std::string_view section,
      const std::vector<std::pair<std::string_view, std::string_view>>& values) const;

  // The cuts that take out every section of the name, in file order: each from the start of its header
  // line to the start of the next header line, or to the end of the file. None when there is no such
  // section.
  Splices RemoveSections(std::string_view section) const;

  // The changes that give every section of the name (the later ones, hidden, too) the new name, in file
  // order, leaving every other byte of its header line as it is. None when there is no such section.
  Splices RenameSections(std::string_view section, std::string_view newName) const;

 private:
  // A header or key line: the offset of its first byte, shifted left by one, with the low bit set for a
  // header. The keys of a section are the marks after its header's, up to the next header's.
  using Mark = std::uint32_t;
  static constexpr std::uint32_t kNoHeader = UINT32_MAX;
  struct NamedHeader {
    std::uint32_t hash;  // of the section name
    std::uint32_t mark;  // index in marks_
    std::uint32_t next;  // index in namedHeaders_ of the next header of this name, or kNoHeader
    std::uint32_t nameBegin;
    std::uint32_t nameSize;
  };
  struct Key {
    std::string_view name;  // trimmed
    size_t valueBegin;      // first byte after "=", or npos for a line without one
    size_t lineEnd;         // where the line's break begins
  };

  // A new section at the end of the file holding the keys in the order given.
  Splice AppendSection(std::string_view section,
                       const std::vector<std::pair<std::string_view, std::string_view>>& values) const;
  void Parse();
  // Finds the first header of each distinct name, in file order, and chains the later ones to it.
  void IndexNames();
  size_t BeginOf(size_t mark) const { return marks_[mark] >> 1; }
  size_t EndOf(size_t mark) const { return ends_[mark]; }
  bool IsHeader(size_t mark) const { return (marks_[mark] & 1) != 0; }
  std::string_view NameOf(const NamedHeader& header) const;
  Key KeyOf(size_t mark) const;
  // The key line at `mark` when it starts with exactly `key` and "=", as the app writes it: read without a
  // search. Nothing otherwise, which does not mean the line is not that key.
  std::optional<Key> WrittenKey(size_t mark, std::string_view key) const;
  // Calls `visit` with each header named `name`, in file order, while it returns true.
  template <typename Visit>
  void VisitSections(std::string_view name, Visit visit) const;
  // The mark of the first header named `name`, or npos.
  size_t FindSection(std::string_view name) const;
  // One past the mark of the last key line of the section whose header is `header`.
  size_t SectionEnd(size_t header) const;
  // The mark of the first line of `key` in the section whose header is `header`, or npos.
  size_t FindKey(size_t header, std::string_view key) const;
  // The value of a key line, as read.
  std::string_view ValueOf(const Key& key) const;

  std::string bytes_;
  std::vector<Mark> marks_;
  std::vector<std::uint32_t> ends_;          // where the line of each mark ends: its line break, or the end
  std::vector<NamedHeader> namedHeaders_;    // in file order
  std::vector<std::uint32_t> slots_;         // a hash table of each name's first header in namedHeaders_
  std::vector<std::uint32_t> firstHeaders_;  // each name's first header in namedHeaders_, in file order
};

}  // namespace quorlin
