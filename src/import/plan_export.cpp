#include "import/plan_export.h"

#include <cctype>
#include <string_view>

#include "progress/clock.h"
#include "store/text/byte_order_marks.h"
#include "store/text/text_encoding.h"

namespace quorlin {
namespace {

// A CSV field, quoted when it holds a separator, a quote or a line break. A field a spreadsheet would
// take for a formula (one that begins with "=", "+", "-", "@", a tab or a CR) gets a "'" before it, so that
// opening an export never runs what a lesson's text says.
std::string CsvField(std::string text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    text.insert(0, 1, '\'');
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// A text as Markdown that reads back as exactly this text: the characters that would begin a mark are
// escaped, and blanks at either end and tabs are written as character references, which a reader keeps.
std::string MarkdownText(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  std::string escaped;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if ((c == ' ' && (first == std::string_view::npos || at < first || at > last)) || c == '\t') {
      escaped += c == ' ' ? "&#32;" : "&#9;";
    } else {
      if (std::string_view("\\`*_[]<>&~#!").find(c) != std::string_view::npos) escaped += '\\';
      escaped += c;
    }
  }
  return escaped;
}

// One lesson as a task-list item: the whole text linked when the lesson has an address, and the day a
// done lesson was done on in a comment, which a reader of the file does not see.
std::string MarkdownItem(const Plan& plan, size_t row) {
  const bool done = row < plan.ticked.size() && plan.ticked[row];
  std::string item = done ? "- [x] " : "- [ ] ";
  const std::string text = MarkdownText(ConvertGbkToUtf8(plan.lessons[row]));
  if (const std::optional<std::string_view> address = plan.outline.LinkOf(static_cast<int>(row))) {
    item += "[" + text + "](<";
    for (const char c : *address) {
      if (c == '\\' || c == '<' || c == '>') item += '\\';
      item += c;
    }
    item += ">)";
  } else {
    item += text;
  }
  if (done && row < plan.doneOn.size() && plan.doneOn[row])
    item += " <!-- done " + IsoDate(*plan.doneOn[row]) + " -->";
  return item + "\r\n";
}

void AppendMarkdownPlan(std::string& out, const Plan& plan) {
  if (!out.empty()) out += "\r\n";
  out += "## " + MarkdownText(ConvertGbkToUtf8(plan.name)) + "\r\n\r\n";
  const std::vector<Chapter>& chapters = plan.outline.chapters;
  size_t chapter = 0;
  for (size_t row = 0; row < plan.lessons.size(); ++row) {
    if (chapter < chapters.size() && chapters[chapter].firstLesson == static_cast<int>(row)) {
      if (row > 0) out += "\r\n";
      out += "### " + MarkdownText(ConvertGbkToUtf8(chapters[chapter++].title)) + "\r\n\r\n";
    }
    out += MarkdownItem(plan, row);
  }
}

}  // namespace

ExportFormat ExportFormatOf(const std::filesystem::path& fileName) {
  // Compared as the system's own name, which on Windows is wide.
  const std::filesystem::path::string_type extension = fileName.extension().native();
  constexpr std::string_view kCsv = ".csv";
  bool csv = extension.size() == kCsv.size();
  for (size_t at = 0; csv && at < kCsv.size(); ++at) {
    const auto unit = extension[at];
    csv = unit == kCsv[at] || unit == std::toupper(static_cast<unsigned char>(kCsv[at]));
  }
  return csv ? ExportFormat::Csv : ExportFormat::Markdown;
}

std::string ExportPlans(const std::vector<Plan>& plans, ExportFormat format) {
  std::string out;
  if (format == ExportFormat::Csv) {
    // A byte-order mark, without which Excel reads the file in the system's code page.
    out += kUtf8Mark;
    out += "计划,序号,课程,已完成,完成日期\r\n";
  }
  for (const Plan& plan : plans) {
    if (format == ExportFormat::Markdown) {
      AppendMarkdownPlan(out, plan);
      continue;
    }
    const std::string name = ConvertGbkToUtf8(plan.name);
    for (size_t row = 0; row < plan.lessons.size(); ++row) {
      const bool done = row < plan.ticked.size() && plan.ticked[row];
      const bool dated = done && row < plan.doneOn.size() && plan.doneOn[row];
      out += CsvField(name) + "," + std::to_string(row + 1) + "," +
             CsvField(ConvertGbkToUtf8(plan.lessons[row])) + "," + (done ? "1" : "0") + "," +
             (dated ? IsoDate(*plan.doneOn[row]) : Text()) + "\r\n";
    }
  }
  return out;
}

}  // namespace quorlin
