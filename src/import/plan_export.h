#pragma once

#include <string>
#include <vector>

#include "progress/plan.h"

namespace quorlin {

enum class ExportFormat {
  Markdown,  // "## plan" headings, then "- [x] lesson" / "- [ ] lesson" lines
  Csv,       // plan, row (from 1), lesson, done (1 or 0), date done (empty: not known)
};

// The plans as a UTF-8 text in the format, lines ended by CR LF.
std::string ExportPlans(const std::vector<Plan>& plans, ExportFormat format);

}  // namespace quorlin
