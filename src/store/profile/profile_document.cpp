/*
 * Parses a profile file's bytes once into compact per-line marks (offset shifted left, low bit set
 * for a header) and matching end offsets. It then builds an open-addressing hash table over header
 * names, so a name lookup finds the first header of that name and walks a chain of the later ones.
 * Queries read key names and values again from the bytes at the marks. They try a quick check for
 * lines written exactly as "key=" before falling back to a trimmed, case-insensitive comparison.
 * Edits never change the document: each edit method returns Splices against the current bytes, and
 * SetValues chains edits by parsing a temporary document after each change.
 */
#include "store/profile/profile_document.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "store/file/store_state.h"
#include "store/profile/profile_value.h"
#include "store/text/text.h"

namespace quorlin {
namespace {

// Every line the edit methods write ends with CR LF, whatever breaks the file itself uses.
constexpr std::string_view kLineBreak = "\r\n";
// Serves both as "no mark" from FindSection and FindKey and as "no '='" in Key::valueBegin.
constexpr size_t kNone = std::string_view::npos;
// A mark keeps a line's offset in 31 bits.
constexpr size_t kLastMarkableByte = (size_t{1} << 31) - 1;
// Any file the store accepts fits in a mark after the shift and in the 32-bit ends and name
// offsets; Parse leaves a larger text unindexed.
static_assert(kMaxStoreBytes < kLastMarkableByte);

// Where the line after the one ending at `end` begins: past CR LF, LF or CR.
size_t NextLineBegin(std::string_view text, size_t end) {
  // Past the last line there is no break to skip. For "a\r\nb", end 1 gives 3 and end 4 gives 4;
  // for "a\r", end 1 gives 2.
  if (end == text.size()) return end;
  return end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
}

// Other covers blank lines and lines whose key would be empty.
enum class LineKind : unsigned char { Other, Header, Key };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;  // header: the trimmed section name; key line: the trimmed key
};

// What a line (without its line break) is. Every line that holds more than blanks and is no header is a
// key line, as the profile functions read it: a line without "=" (a comment, a stray word) is a key of
// that name without a value, which hides a later key of the same name.
ParsedLine ParseLine(std::string_view content) {
  size_t first = 0;
  while (first < content.size() && IsBlank(content[first])) ++first;
  // An empty or blank-only line yields Other with an empty name.
  if (first == content.size()) return {};

  if (content[first] == '[') {
    // The last "]" bounds the name, so "[a]b]" names section "a]b". A "[" line without a later "]"
    // falls through and is read as a key line, e.g. "[abc" is key "[abc".
    const size_t close = FindLastChar(content, ']');
    if (close != std::string_view::npos && close > first)
      return {LineKind::Header, TrimBlanks(content.substr(first + 1, close - first - 1))};
  }

  // The key is the trimmed text before the first "=", or the whole trimmed line when there is
  // none.
  const size_t equals = FindChar(content, '=', first);
  const std::string_view key = TrimBlanks(
      content.substr(first, equals == std::string_view::npos ? content.size() - first : equals - first));
  // A line such as " = x" has an empty key and is treated as Other.
  if (key.empty()) return {};
  return {LineKind::Key, key};
}

}  // namespace

// Expects at + erase to lie within bytes. For example, "abcdef" with {2, 3, "XY"} gives "ab" +
// "XY" + "f" = "abXYf".
std::string ApplySplice(std::string_view bytes, const Splice& splice) {
  std::string result;
  result.reserve(bytes.size() - splice.erase + splice.insert.size());
  result.append(bytes.substr(0, splice.at));
  result.append(splice.insert);
  result.append(bytes.substr(splice.at + splice.erase));
  return result;
}

ProfileDocument::ProfileDocument(std::string bytes) : bytes_(std::move(bytes)) { Parse(); }

void ProfileDocument::Parse() {
  const std::string_view text = bytes_;
  // Above the limit, marks_, namedHeaders_ and slots_ stay empty, so every lookup finds nothing.
  // VisitSections tests slots_.empty() for this case.
  if (text.size() > kLastMarkableByte) return;
  size_t begin = 0;
  // Takes the offset where the current line ends (its break or the end of the text), reads the
  // line from `begin`, and moves `begin` past the break.
  const auto parseLine = [&](size_t end) {
    const std::string_view content = text.substr(begin, end - begin);
    // A key line needs no more than its first non-blank byte: anything but "=" or a header begins a key.
    size_t first = 0;
    while (first < content.size() && IsBlank(content[first])) ++first;
    // Only a "[" line needs the full ParseLine. If it fails as a header it may still be a key
    // line, recorded without the header bit.
    if (first < content.size() && content[first] == '[') {
      const ParsedLine line = ParseLine(content);
      // A header with an empty name, such as "[ ]", still gets a mark and ends the previous
      // section, but it is not indexed and cannot be found by name. Its `next` stays kNoHeader
      // until IndexNames chains it.
      if (line.kind == LineKind::Header && !line.name.empty())
        namedHeaders_.push_back({HashIgnoringCase(line.name), static_cast<std::uint32_t>(marks_.size()),
                                 kNoHeader, static_cast<std::uint32_t>(line.name.data() - text.data()),
                                 static_cast<std::uint32_t>(line.name.size())});
      if (line.kind != LineKind::Other) {
        // A header at offset 10 is stored as 21; a key line at offset 10 would be 20.
        marks_.push_back(static_cast<Mark>(begin << 1 | (line.kind == LineKind::Header ? 1 : 0)));
        ends_.push_back(static_cast<std::uint32_t>(end));
      }
    } else if (first < content.size() && content[first] != '=') {
      marks_.push_back(static_cast<Mark>(begin << 1));
      ends_.push_back(static_cast<std::uint32_t>(end));
    }
    begin = NextLineBegin(text, end);
  };
  // The LF of a CR LF pair lies before the next line's begin.
  ForEachLineBreak(text, [&](size_t at) {
    // For CR LF both bytes are reported; the LF lies before the `begin` that NextLineBegin already
    // moved past. For "a\r\nb", the break at 1 parses "a" and sets begin to 3, and the break at 2
    // is skipped.
    if (at >= begin) parseLine(at);
  });
  // The last line when the text does not end with a break; if it does, `begin` already equals the
  // size.
  if (begin < text.size()) parseLine(text.size());
  IndexNames();
}

void ProfileDocument::IndexNames() {
  // Open addressing over the headers in file order: the first header of a name takes a slot, later ones
  // join its chain. Names are compared only when two hashes are equal.
  std::vector<std::uint32_t> tails;  // per slot: the last header of its chain
  // At least 16 slots and twice the header count, rounded up to a power of two so `mask` can wrap
  // the probe. For example, 20 headers give 40 and then 64 slots, so an empty slot always ends a
  // probe.
  const size_t capacity = std::bit_ceil(std::max<size_t>(16, namedHeaders_.size() * 2));
  slots_.assign(capacity, kNoHeader);
  tails.assign(capacity, kNoHeader);
  const size_t mask = capacity - 1;
  for (std::uint32_t index = 0; index < namedHeaders_.size(); ++index) {
    const NamedHeader& header = namedHeaders_[index];
    // Linear probing; the slot keeps the index of the first header of its name.
    for (size_t slot = header.hash & mask;; slot = (slot + 1) & mask) {
      // An empty slot means a new name. Headers are visited in file order, so firstHeaders_ is in
      // file order too.
      if (slots_[slot] == kNoHeader) {
        slots_[slot] = tails[slot] = index;
        firstHeaders_.push_back(index);
        break;
      }
      const NamedHeader& first = namedHeaders_[slots_[slot]];
      // The same name appends to the chain through `tails`, keeping each chain in file order
      // without walking it.
      if (first.hash == header.hash && EqualsIgnoringCase(NameOf(first), NameOf(header))) {
        namedHeaders_[tails[slot]].next = index;
        tails[slot] = index;
        break;
      }
    }
  }
}

std::string_view ProfileDocument::NameOf(const NamedHeader& header) const {
  return std::string_view(bytes_).substr(header.nameBegin, header.nameSize);
}

// Splits at the first "="; valueBegin is an absolute offset. A line at offset 100 reading "  Port
// = 80" gives name "Port", valueBegin 108 and lineEnd 111.
ProfileDocument::Key ProfileDocument::KeyOf(size_t mark) const {
  const size_t begin = BeginOf(mark);
  const std::string_view line = std::string_view(bytes_).substr(begin, EndOf(mark) - begin);
  const size_t equals = FindChar(line, '=');
  if (equals == kNone) return {TrimBlanks(line), kNone, EndOf(mark)};
  return {TrimBlanks(line.substr(0, equals)), begin + equals + 1, EndOf(mark)};
}

std::optional<ProfileDocument::Key> ProfileDocument::WrittenKey(size_t mark, std::string_view key) const {
  const std::string_view line = std::string_view(bytes_).substr(BeginOf(mark));
  // The key's exact bytes must start the line, with no blanks and the same case, immediately
  // followed by "=". The size test keeps line[key.size()] in range. "port=80" or "Port =80" give
  // nothing here, and callers fall back to KeyOf.
  if (key.empty() || line.size() <= key.size() || line[key.size()] != '=' || !line.starts_with(key))
    return std::nullopt;
  return Key{line.substr(0, key.size()), BeginOf(mark) + key.size() + 1, EndOf(mark)};
}

std::vector<Text> ProfileDocument::SectionNames() const {
  const std::vector<std::string_view> views = SectionNameViews();
  return std::vector<Text>(views.begin(), views.end());
}

std::optional<std::string_view> ProfileDocument::SpellingOf(std::string_view name) const {
  std::optional<std::string_view> spelling;
  VisitSections(name, [&](const NamedHeader& header) {
    spelling = NameOf(header);
    // Returning false stops at the first header, so its spelling is the one reported.
    return false;
  });
  return spelling;
}

std::vector<std::string_view> ProfileDocument::SectionNameViews() const {
  std::vector<std::string_view> names;
  names.reserve(firstHeaders_.size());
  // Only the first header of each name appears, so hidden duplicates are not listed.
  for (const std::uint32_t first : firstHeaders_) names.push_back(NameOf(namedHeaders_[first]));
  return names;
}

template <typename Visit>
void ProfileDocument::VisitSections(std::string_view name, Visit visit) const {
  // Empty only when Parse skipped an oversized text; without this test the mask would wrap to all
  // ones.
  if (slots_.empty()) return;
  const std::uint32_t hash = HashIgnoringCase(name);
  const size_t mask = slots_.size() - 1;
  // Follows the same probe sequence as IndexNames, so reaching an empty slot means the name is
  // absent.
  for (size_t slot = hash & mask; slots_[slot] != kNoHeader; slot = (slot + 1) & mask) {
    const NamedHeader& first = namedHeaders_[slots_[slot]];
    // A different name in this slot means the probe moves on to the next one.
    if (first.hash != hash || !EqualsIgnoringCase(NameOf(first), name)) continue;
    for (std::uint32_t index = slots_[slot]; index != kNoHeader; index = namedHeaders_[index].next) {
      // Stopping early when visit returns false is what lets FindSection and SpellingOf see only
      // the first header.
      if (!visit(namedHeaders_[index])) return;
    }
    return;
  }
}

size_t ProfileDocument::FindSection(std::string_view name) const {
  size_t found = kNone;
  VisitSections(name, [&](const NamedHeader& header) {
    // This is an index into marks_, not a byte offset.
    found = header.mark;
    return false;
  });
  return found;
}

size_t ProfileDocument::SectionEnd(size_t header) const {
  size_t end = header + 1;
  while (end < marks_.size() && !IsHeader(end)) ++end;
  return end;
}

size_t ProfileDocument::FindKey(size_t header, std::string_view key) const {
  const size_t end = SectionEnd(header);
  for (size_t mark = header + 1; mark < end; ++mark) {
    // The first matching line wins, so a line with no "=" whose trimmed text equals the key hides
    // any later key of that name.
    if (WrittenKey(mark, key) || EqualsIgnoringCase(KeyOf(mark).name, key)) return mark;
  }
  return kNone;
}

std::optional<std::string_view> ProfileDocument::FindValue(std::string_view section,
                                                           std::string_view key) const {
  const size_t header = FindSection(section);
  if (header == kNone) return std::nullopt;
  const size_t line = FindKey(header, key);
  if (line == kNone) return std::nullopt;
  // A line written exactly as "key=" is read without KeyOf's search for "=".
  const std::optional<Key> written = WrittenKey(line, key);
  return ValueOf(written ? *written : KeyOf(line));
}

std::string_view ProfileDocument::ValueOf(const Key& key) const {
  // A key line without "=" yields an empty value, so FindValue returns an empty view rather than
  // nothing.
  if (key.valueBegin == kNone) return {};
  return ValueAsRead(std::string_view(bytes_).substr(key.valueBegin, key.lineEnd - key.valueBegin));
}

void ProfileDocument::ForEachSectionValues(
    std::string_view firstKey, std::string_view secondKey,
    const std::function<void(std::string_view, std::string_view)>& visit) const {
  for (const std::uint32_t firstHeader : firstHeaders_) {
    // Only the first header of each name is scanned, as FindSection would choose.
    const size_t header = namedHeaders_[firstHeader].mark;
    std::optional<std::string_view> first;
    std::optional<std::string_view> second;
    const size_t end = SectionEnd(header);
    // The scan stops once both keys are found. Each key takes only its first line, as FindKey
    // does.
    for (size_t mark = header + 1; mark < end && (!first || !second); ++mark) {
      if (const std::optional<Key> key = first ? std::nullopt : WrittenKey(mark, firstKey)) {
        first = ValueOf(*key);
        continue;
      }
      if (const std::optional<Key> key = second ? std::nullopt : WrittenKey(mark, secondKey)) {
        second = ValueOf(*key);
        continue;
      }
      // Case-insensitive fallback. One line can supply at most one of the two keys, and firstKey
      // is tested first.
      const Key key = KeyOf(mark);
      if (!first && EqualsIgnoringCase(key.name, firstKey)) {
        first = ValueOf(key);
      } else if (!second && EqualsIgnoringCase(key.name, secondKey)) {
        second = ValueOf(key);
      }
    }
    visit(first.value_or(std::string_view()), second.value_or(std::string_view()));
  }
}

std::optional<Splice> ProfileDocument::SetValue(std::string_view section, std::string_view key,
                                                std::string_view value) const {
  const size_t header = FindSection(section);
  // With no section of that name, a whole new section holding just this key goes at the end of the
  // file.
  if (header == kNone) return AppendSection(section, {{key, value}});

  if (const size_t line = FindKey(header, key); line != kNone) {
    const Key found = KeyOf(line);
    if (found.valueBegin == kNone) {
      // A key line without "=" becomes a whole one.
      Splice splice{BeginOf(line), found.lineEnd - BeginOf(line), {}};
      splice.insert.reserve(key.size() + 1 + StoredValueSize(value));
      AppendStoredValue(splice.insert.append(key).append("="), value);
      return splice;
    }
    // Only the bytes after "=" up to the break are replaced, keeping the key's spelling and the
    // spacing before "=".
    const size_t length = found.lineEnd - found.valueBegin;
    const std::string_view stored = std::string_view(bytes_).substr(found.valueBegin, length);
    // Compared as read, so a stored " 80 " already equals "80" and no change is made.
    if (ValueAsRead(stored) == value) return std::nullopt;
    Splice splice{found.valueBegin, length, {}};
    splice.insert.reserve(StoredValueSize(value));
    AppendStoredValue(splice.insert, value);
    return splice;
  }

  // After the section's last key that has a value: lines without one at its end (comments, most likely
  // about what follows) stay below.
  size_t last = SectionEnd(header) - 1;
  while (last > header && KeyOf(last).valueBegin == kNone) --last;
  const size_t end = EndOf(last);
  // Inserting at the next line's start keeps the previous line's own break intact.
  Splice splice{NextLineBegin(bytes_, end), 0, {}};
  splice.insert.reserve(kLineBreak.size() * 2 + key.size() + 1 + StoredValueSize(value));
  // The line we add after has no line break only when it ends the file.
  if (end == bytes_.size()) splice.insert.append(kLineBreak);
  AppendStoredValue(splice.insert.append(key).append("="), value);
  splice.insert.append(kLineBreak);
  return splice;
}

Splice ProfileDocument::AppendSection(
    std::string_view section,
    const std::vector<std::pair<std::string_view, std::string_view>>& values) const {
  // Room for up to two breaks, the brackets and each "key=value" line with its break.
  size_t size = kLineBreak.size() * 2 + section.size() + 2;
  for (const auto& [key, value] : values) size += key.size() + 1 + StoredValueSize(value) + kLineBreak.size();
  Splice splice{bytes_.size(), 0, {}};
  splice.insert.reserve(size);
  // A file whose last line has no break gets one first; an empty file starts directly with the
  // header.
  if (!bytes_.empty() && bytes_.back() != '\r' && bytes_.back() != '\n') splice.insert.append(kLineBreak);
  splice.insert.append("[").append(section).append("]").append(kLineBreak);
  for (const auto& [key, value] : values) {
    AppendStoredValue(splice.insert.append(key).append("="), value);
    splice.insert.append(kLineBreak);
  }
  return splice;
}

std::optional<Splice> ProfileDocument::SetValues(
    std::string_view section,
    const std::vector<std::pair<std::string_view, std::string_view>>& values) const {
  // A case-insensitive quadratic check. With a repeated key, one new section would hold both lines
  // and reads would take the first one. Setting the keys one by one instead leaves the last value,
  // so duplicates take the loop below.
  const bool distinctKeys = std::all_of(values.begin(), values.end(), [&](const auto& entry) {
    return std::count_if(values.begin(), values.end(), [&](const auto& other) {
             return EqualsIgnoringCase(other.first, entry.first);
           }) == 1;
  });
  // The quick path: one append at the end of the file.
  if (distinctKeys && !values.empty() && FindSection(section) == kNone) return AppendSection(section, values);

  std::optional<Splice> change;  // against this document while it is the only one, then the whole file
  for (const auto& [key, value] : values) {
    if (!change) {
      change = SetValue(section, key, value);
      // While `change` is empty, every key so far needed no change, so the next key is still set
      // against this document.
      continue;
    }
    // A later key is looked up in the file as the earlier changes left it.
    const ProfileDocument edited(ApplySplice(bytes_, *change));
    if (std::optional<Splice> splice = edited.SetValue(section, key, value)) {
      // The combined change replaces the whole original file. If a later key needs no change,
      // `change` keeps its previous form, which is still relative to this document's bytes.
      change = Splice{0, bytes_.size(), ApplySplice(edited.Bytes(), *splice)};
    }
  }
  return change;
}

Splices ProfileDocument::RemoveSections(std::string_view section) const {
  Splices cuts;
  // Returning true visits every header of the name, including the hidden later ones.
  VisitSections(section, [&](const NamedHeader& named) {
    const size_t header = named.mark;
    const size_t next = SectionEnd(header);
    const size_t begin = BeginOf(header);
    // Comments and blank lines between a section's last key and the next header are removed with
    // it. Every cut's offsets refer to the unchanged bytes, not to the result of the earlier cuts.
    const size_t end = next < marks_.size() ? BeginOf(next) : bytes_.size();
    cuts.push_back(Splice{begin, end - begin, {}});
    return true;
  });
  return cuts;
}

Splices ProfileDocument::RenameSections(std::string_view section, std::string_view newName) const {
  Splices renames;
  VisitSections(section, [&](const NamedHeader& named) {
    // Only the trimmed name bytes are replaced, so blanks inside the brackets and any text after
    // "]" are kept.
    renames.push_back(Splice{named.nameBegin, named.nameSize, std::string(newName)});
    return true;
  });
  return renames;
}

}  // namespace quorlin
