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
    const std::string name = ConvertGbkToUtf8(plan.name);
    if (format == ExportFormat::Markdown) {
      if (!out.empty()) out += "\r\n";
      out += "## " + name + "\r\n\r\n";
    }
    for (size_t row = 0; row < plan.lessons.size(); ++row) {
      const bool done = row < plan.ticked.size() && plan.ticked[row];
      if (format == ExportFormat::Markdown) {
        out += (done ? "- [x] " : "- [ ] ") + ConvertGbkToUtf8(plan.lessons[row]) + "\r\n";
      } else {
        const bool dated = done && row < plan.doneOn.size() && plan.doneOn[row];
        out += CsvField(name) + "," + std::to_string(row + 1) + "," +
               CsvField(ConvertGbkToUtf8(plan.lessons[row])) + "," + (done ? "1" : "0") + "," +
               (dated ? IsoDate(*plan.doneOn[row]) : Text()) + "\r\n";
      }
    }
  }
  return out;
}

}  // namespace quorlin
