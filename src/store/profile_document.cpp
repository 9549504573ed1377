/*
 * Parses a profile file into one entry per line, blank and comment lines included, each with its
 * kind and its name and value offsets. It adds a list of sections as ranges of line indexes and a
 * lookup from each name to its first section. Keys match byte for byte, and values are returned
 * raw, exactly as they follow "=". Edit methods return Splices against the current bytes without
 * changing the document, and SetValues chains them through a temporary document parsed from the
 * edited text.
 */
#include "store/profile_document.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "store/text.h"

namespace quorlin {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Where the next line break starts, or the end of the text.
size_t LineEnd(std::string_view text, size_t from) {
  const char* at = text.data() + from;
  const char* end = text.data() + text.size();
  while (at != end && *at != '\r' && *at != '\n') ++at;
  return static_cast<size_t>(at - text.data());
}

}  // namespace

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
  // Every line gets an entry in lines_, so section bounds are line indexes.
  for (size_t begin = 0; begin < text.size();) {
    Line line{};
    line.begin = begin;
    line.end = LineEnd(text, begin);
    line.next = line.end;
    // Steps over CR LF as two bytes and a lone CR or LF as one. On an unterminated last line,
    // `next` stays equal to `end`.
    if (line.next < text.size()) {
      line.next +=
          text[line.next] == '\r' && line.next + 1 < text.size() && text[line.next + 1] == '\n' ? 2 : 1;
    }
    ParseLine(line);
    if (line.kind == LineKind::Header) {
      // A new header ends the previous section at this header's line index.
      if (!sections_.empty()) sections_.back().endLine = lines_.size();
      const std::string_view name = NameOf(line);
      // A repeated name keeps its first section index, and only that first occurrence is added to
      // sectionNames_. An empty name gets a section but no lookup entry.
      if (!name.empty() && firstSection_.emplace(name, sections_.size()).second)
        sectionNames_.emplace_back(name);
      sections_.push_back(Section{lines_.size(), 0});
    }
    lines_.push_back(line);
    begin = line.next;
  }
  if (!sections_.empty()) sections_.back().endLine = lines_.size();
}

void ProfileDocument::ParseLine(Line& line) const {
  const std::string_view content = std::string_view(bytes_).substr(line.begin, line.end - line.begin);
  size_t first = 0;
  while (first < content.size() && IsBlank(content[first])) ++first;
  line.kind = LineKind::Other;
  // Blank lines and lines starting with ";" are Other.
  if (first == content.size() || content[first] == ';') return;

  if (content[first] == '[') {
    const size_t close = FindLastChar(content, ']');
    // A "[" line without a later "]" is Other here, not a key.
    if (close == std::string_view::npos || close < first) return;
    const std::string_view name = TrimBlanks(content.substr(first + 1, close - first - 1));
    line.kind = LineKind::Header;
    line.nameBegin = line.begin + static_cast<size_t>(name.data() - content.data());
    line.nameEnd = line.nameBegin + name.size();
    return;
  }

  const size_t equals = FindChar(content, '=', first);
  // Without "=" the line is Other, so it hides no later key.
  if (equals == std::string_view::npos) return;
  const std::string_view key = TrimBlanks(content.substr(first, equals - first));
  if (key.empty()) return;
  line.kind = LineKind::Key;
  line.nameBegin = line.begin + static_cast<size_t>(key.data() - content.data());
  line.nameEnd = line.nameBegin + key.size();
  // The value begins right after "=" and is not trimmed.
  line.valueBegin = line.begin + equals + 1;
}

std::string_view ProfileDocument::NameOf(const Line& line) const {
  return std::string_view(bytes_).substr(line.nameBegin, line.nameEnd - line.nameBegin);
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view name) const {
  const auto found = firstSection_.find(name);
  return found == firstSection_.end() ? nullptr : &sections_[found->second];
}

const ProfileDocument::Line* ProfileDocument::FindKey(const Section& section, std::string_view key) const {
  for (size_t i = section.headerLine + 1; i < section.endLine; ++i) {
    // Exact byte comparison; the first match in the section wins.
    if (lines_[i].kind == LineKind::Key && NameOf(lines_[i]) == key) return &lines_[i];
  }
  return nullptr;
}

std::optional<std::string_view> ProfileDocument::FindValue(std::string_view section,
                                                           std::string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return std::nullopt;
  const Line* line = FindKey(*found, key);
  if (line == nullptr) return std::nullopt;
  // The raw bytes after "=" up to the break, with blanks and quotes kept.
  return std::string_view(bytes_).substr(line->valueBegin, line->end - line->valueBegin);
}

std::optional<Splice> ProfileDocument::SetValue(std::string_view section, std::string_view key,
                                                std::string_view value) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return AppendSection(section, {{key, value}});

  if (const Line* line = FindKey(*found, key)) {
    const size_t length = line->end - line->valueBegin;
    // Equal raw text means no change; otherwise the bytes after "=" are replaced verbatim.
    if (std::string_view(bytes_).substr(line->valueBegin, length) == value) return std::nullopt;
    return Splice{line->valueBegin, length, std::string(value)};
  }

  size_t after = found->headerLine;
  for (size_t i = found->headerLine + 1; i < found->endLine; ++i) {
    // The insertion point follows the section's last key line, or the header when there is none.
    // Blank and comment lines after that key stay below the new line.
    if (lines_[i].kind == LineKind::Key) after = i;
  }
  const Line& previous = lines_[after];
  Splice splice{previous.next, 0, {}};
  splice.insert.reserve(kLineBreak.size() * 2 + key.size() + 1 + value.size());
  // The line we add after has no line break only when it ends the file.
  if (previous.next == previous.end) splice.insert.append(kLineBreak);
  splice.insert.append(key).append("=").append(value).append(kLineBreak);
  return splice;
}

Splice ProfileDocument::AppendSection(
    std::string_view section,
    const std::vector<std::pair<std::string_view, std::string_view>>& values) const {
  size_t size = kLineBreak.size() * 2 + section.size() + 2;
  for (const auto& [key, value] : values) size += key.size() + 1 + value.size() + kLineBreak.size();
  Splice splice{bytes_.size(), 0, {}};
  splice.insert.reserve(size);
  if (!bytes_.empty() && bytes_.back() != '\r' && bytes_.back() != '\n') splice.insert.append(kLineBreak);
  splice.insert.append("[").append(section).append("]").append(kLineBreak);
  for (const auto& [key, value] : values)
    splice.insert.append(key).append("=").append(value).append(kLineBreak);
  return splice;
}

std::optional<Splice> ProfileDocument::SetValues(
    std::string_view section,
    const std::vector<std::pair<std::string_view, std::string_view>>& values) const {
  const bool distinctKeys = std::all_of(values.begin(), values.end(), [&](const auto& entry) {
    // Exact comparison; repeated keys go through the one-by-one loop so the last value wins.
    return std::count_if(values.begin(), values.end(),
                         [&](const auto& other) { return other.first == entry.first; }) == 1;
  });
  if (distinctKeys && !values.empty() && FindSection(section) == nullptr)
    return AppendSection(section, values);

  std::optional<Splice> change;  // against this document while it is the only one, then the whole file
  for (const auto& [key, value] : values) {
    if (!change) {
      change = SetValue(section, key, value);
      continue;
    }
    // A later key is looked up in the file as the earlier changes left it.
    const ProfileDocument edited(ApplySplice(bytes_, *change));
    if (std::optional<Splice> splice = edited.SetValue(section, key, value)) {
      // The combined change replaces the whole original file.
      change = Splice{0, bytes_.size(), ApplySplice(edited.Bytes(), *splice)};
    }
  }
  return change;
}

std::optional<Splice> ProfileDocument::RemoveSection(std::string_view section) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return std::nullopt;
  const size_t begin = lines_[found->headerLine].begin;
  // Only the first section of the name is cut, from its header line to the next header line or the
  // end of the file.
  const size_t end = found->endLine < lines_.size() ? lines_[found->endLine].begin : bytes_.size();
  return Splice{begin, end - begin, {}};
}

}  // namespace quorlin
