#include "store/profile/profile_value.h"

#include "store/text/text.h"

namespace quorlin {
namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Neither a blank nor a quote is ever the second byte of a double-byte character, so the first and last
// bytes decide.
std::string_view WithoutQuotes(std::string_view value) {
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

bool NeedsQuotes(std::string_view value) { return ValueAsRead(value).size() != value.size(); }

}  // namespace

std::string_view ValueAsRead(std::string_view stored) { return WithoutQuotes(TrimBlanks(stored)); }

void AppendStoredValue(std::string& line, std::string_view value) {
  if (!NeedsQuotes(value)) {
    line.append(value);
    return;
  }
  line.append(1, '"').append(value).append(1, '"');
}

size_t StoredValueSize(std::string_view value) { return value.size() + (NeedsQuotes(value) ? 2 : 0); }

}  // namespace quorlin
