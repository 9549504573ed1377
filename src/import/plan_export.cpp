#include "import/plan_export.h"

#include "store/text_encoding.h"
#include "progress/clock.h"

namespace quorlin {
namespace {

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string CsvField(std::string text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string ExportPlans(const std::vector<Plan>& plans, ExportFormat format) {
  std::string out;
  if (format == ExportFormat::Csv) {
    // "计划,序号,课程,已完成,完成日期" in UTF-8
    out +=
        "\xE8\xAE\xA1\xE5\x88\x92,\xE5\xBA\x8F\xE5\x8F\xB7,\xE8\xAF\xBE\xE7\xA8\x8B,"
        "\xE5\xB7\xB2\xE5\xAE\x8C\xE6\x88\x90,\xE5\xAE\x8C\xE6\x88\x90\xE6\x97\xA5\xE6\x9C\x9F\r\n";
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
