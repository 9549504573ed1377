#pragma once

#include <string>
#include <string_view>

namespace quorlin {

// A value as the profile format reads it from the text after "=": without blanks at its ends, and then
// without one pair of matching quotes (" or ') around it, when what is left is at least two characters
// that begin and end with the same quote.
std::string_view ValueAsRead(std::string_view stored);

// Appends what to store after "=" so that ValueAsRead gives `value` back: the value itself, or, when it
// begins or ends with a blank or is quoted, the value between double quotes.
void AppendStoredValue(std::string& line, std::string_view value);

// The number of bytes AppendStoredValue appends.
size_t StoredValueSize(std::string_view value);

}  // namespace quorlin
