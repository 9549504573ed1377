/*
 * Recognises Markdown checklist items line by line. It serves two callers: reading a plan's
 * converted text as a checklist, and finding an item in the raw file that holds the "|" separator.
 * ItemOf decides what a single line is. ReadChecklist gathers the items into a "|"-joined lesson
 * list with their ticks, and drops the list once any line is neither an item, a heading nor blank.
 * ItemLineWithBar scans the file's raw bytes, splitting lines at LF.
 */
#include "import/checklist_file.h"

#include <cctype>

#include "store/text/byte_order_marks.h"
#include "store/text/text_encoding.h"

namespace quorlin {
namespace {

struct Item {
  bool done = false;
  // Views into the line it came from, valid only while that text lives.
  std::string_view lesson;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The checklist item a line is, if any. The markers are one-byte characters, which no GBK trail byte
// can be confused with at the places looked at here.
std::optional<Item> ItemOf(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size()) return std::nullopt;
  if (line[at] == '-' || line[at] == '*' || line[at] == '+') {
    ++at;
  } else {
    const size_t digits = at;
    while (at < line.size() && at - digits < 9 && line[at] >= '0' && line[at] <= '9') ++at;
    if (at == digits || at == line.size() || (line[at] != '.' && line[at] != ')')) return std::nullopt;
    ++at;
  }
  const size_t marker = at;
  while (at < line.size() && IsBlank(line[at])) ++at;
  // At least one blank must follow the marker, so "-[x] a" is rejected. The length test keeps the
  // three box bytes inside the line.
  if (at == marker || line.size() - at < 3 || line[at] != '[' || line[at + 2] != ']') return std::nullopt;
  const char box = line[at + 1];
  if (box != ' ' && box != 'x' && box != 'X') return std::nullopt;
  at += 3;
  if (at < line.size() && line[at] != ' ') return std::nullopt;  // "[x]abc" is no box
  // Only one space after the box is skipped. In "  - [x]  Ch1" the lesson keeps one leading space
  // and is ticked.
  if (at < line.size()) ++at;
  return Item{box != ' ', line.substr(at)};
}

bool IsHeadingOrBlank(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

ChecklistReading ReadChecklist(std::string_view converted) {
  ChecklistReading reading;
  CheckedLessons checklist;
  int lineNumber = 0;
  size_t start = 0;
  // The "<=" yields a final empty line after a trailing separator. Empty input is one blank line,
  // so it gives an empty checklist with anyItem false.
  while (start <= converted.size()) {
    size_t end = FindChar(converted, '|', start);
    const size_t lineFeed = FindChar(converted, '\n', start);
    // Whichever comes first, "|" or LF, ends the line.
    if (lineFeed < end) end = lineFeed;
    if (end == std::string_view::npos) end = converted.size();
    std::string_view line = converted.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::optional<Item> item = ItemOf(line);
    if (!item) {
      // Only the first such line is kept, but the loop goes on, so anyItem still counts later
      // items.
      if (!IsHeadingOrBlank(line) && reading.otherLine == 0) reading.otherLine = lineNumber;
      continue;
    }
    if (reading.anyItem) checklist.lessonList += '|';
    checklist.lessonList += item->lesson;
    checklist.ticked.push_back(item->done);
    reading.anyItem = true;
  }
  if (reading.otherLine == 0) reading.checklist = std::move(checklist);
  return reading;
}

int ItemLineWithBar(std::string_view fileBytes) {
  if (fileBytes.starts_with(kUtf16LittleEndianMark) || fileBytes.starts_with(kUtf16BigEndianMark)) return 0;
  if (fileBytes.starts_with(kUtf8Mark)) fileBytes.remove_prefix(kUtf8Mark.size());
  // In UTF-8 every byte of a longer character is 0x80 or more; in GBK a "|" byte may be the second of a
  // character, which the search by characters passes over.
  const bool utf8 = DecodeStrictUtf8(fileBytes).has_value();
  int lineNumber = 0;
  size_t start = 0;
  // The "<" here, unlike in ReadChecklist, means a final LF adds no empty line.
  while (start < fileBytes.size()) {
    size_t end = fileBytes.find('\n', start);
    if (end == std::string_view::npos) end = fileBytes.size();
    const std::string_view line = fileBytes.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // In UTF-8 a plain byte search suffices; other text uses FindChar.
    const size_t bar = utf8 ? line.find('|') : FindChar(line, '|');
    if (bar != std::string_view::npos && ItemOf(line)) return lineNumber;
  }
  return 0;
}

bool IsMarkdownName(std::string_view fileName) {
  if (fileName.size() < 3) return false;
  // "plan.MD" ends in ".MD" and passes; a two-letter name fails the size test above.
  const std::string_view tail = fileName.substr(fileName.size() - 3);
  return tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 'm' &&
         std::tolower(static_cast<unsigned char>(tail[2])) == 'd';
}

}  // namespace quorlin
