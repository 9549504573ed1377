/*
 * Decides whether a lesson address may go to the browser by checking its characters, then its
 * scheme, then its host.
 */
#include "progress/lesson_address.h"

#include <algorithm>
#include <cctype>

namespace quorlin {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool IsOpenableAddress(std::string_view address) {
  // Any blank, control byte, DEL or byte above 0x7E rejects the address outright.
  if (!std::all_of(address.begin(), address.end(), [](char c) { return c > 0x20 && c < 0x7F; })) return false;
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (!StartsWithIgnoringCase(address, scheme)) continue;
    const std::string_view rest = address.substr(scheme.size());
    // A host before any path, query or fragment; "\" is how a Windows path would sneak in.
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.find('\\') == std::string_view::npos && host.front() != '@';
  }
  return false;
}

}  // namespace quorlin
