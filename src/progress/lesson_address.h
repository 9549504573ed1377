#pragma once

#include <string_view>

namespace quorlin {

// True when a lesson's address may be handed to the system's browser: an "http://" or "https://" address
// (the scheme in any letter case) with a host, and nothing in it that is no printable ASCII. Everything
// else a plan may give ("javascript:", "file:", "data:", a UNC or local path) is only ever shown.
bool IsOpenableAddress(std::string_view address);

}  // namespace quorlin
