#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "progress/plan.h"

namespace quorlin {

enum class ExportFormat {
  Markdown,  // "## plan" headings, "### chapter" headings, then "- [x] lesson" / "- [ ] [lesson](<address>)"
             // lines, a done lesson's day in a "<!-- done 2026-03-01 -->" comment after it
  Csv,       // plan, row (from 1), lesson, done (1 or 0), date done (empty: not known); a byte-order mark
             // first, and fields a spreadsheet would take for formulas made plain text by a leading "'"
};

// The format a file's name asks for: CSV for ".csv" in any letter case, Markdown otherwise.
ExportFormat ExportFormatOf(const std::filesystem::path& fileName);

// The plans as a UTF-8 text in the format, lines ended by CR LF.
std::string ExportPlans(const std::vector<Plan>& plans, ExportFormat format);

}  // namespace quorlin
