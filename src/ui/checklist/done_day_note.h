#pragma once

#include <QString>
#include <optional>

#include "progress/clock.h"

namespace quorlin {

// What a ticked lesson's tooltip and its description for a screen reader say of its day: "完成于
// 2026-12-09", or "日期未知" for a tick saved before days were kept.
QString DoneDayNote(std::optional<Day> day);

}  // namespace quorlin
