#include "import/checklist_file.h"

#include <cctype>

namespace quorlin {
namespace {

constexpr std::string_view kOpen = "- [ ]";
constexpr std::string_view kDone = "- [x]";
constexpr std::string_view kDoneUpper = "- [X]";

}  // namespace

std::optional<CheckedLessons> ChecklistFromPlan(std::string_view converted) {
  CheckedLessons checklist;
  bool anyLine = false;
  size_t start = 0;
  while (start <= converted.size()) {
    // A line ends at "|" (a CR LF of the file) or at a bare LF; the markers are one-byte characters.
    size_t end = FindChar(converted, '|', start);
    const size_t lineFeed = FindChar(converted, '\n', start);
    if (lineFeed < end) end = lineFeed;
    if (end == std::string_view::npos) end = converted.size();
    std::string_view line = converted.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') continue;
    const bool done = line.starts_with(kDone) || line.starts_with(kDoneUpper);
    if (!done && !line.starts_with(kOpen)) return std::nullopt;
    line.remove_prefix(kOpen.size());
    if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (anyLine) checklist.lessonList += '|';
    checklist.lessonList += line;
    checklist.ticked.push_back(done);
    anyLine = true;
  }
  return checklist;
}

bool IsMarkdownName(std::string_view fileName) {
  if (fileName.size() < 3) return false;
  const std::string_view tail = fileName.substr(fileName.size() - 3);
  return tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 'm' &&
         std::tolower(static_cast<unsigned char>(tail[2])) == 'd';
}

}  // namespace quorlin
