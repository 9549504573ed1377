#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/text/text.h"

namespace quorlin {

// How a store file is encoded. The application writes GBK without a mark; a store saved by an editor as
// "UTF-8" or "Unicode" starts with a byte-order mark, and is read and written back in that encoding, as
// the Windows profile functions do: one file never holds two encodings.
enum class StoreEncoding { Gbk, Utf8, Utf16LittleEndian, Utf16BigEndian };

// The encoding that a file's first bytes mark; GBK when there is no mark.
StoreEncoding MarkedEncoding(std::string_view fileBytes);

// A store file's content as Text, without its mark. Nothing when the bytes cannot be read in their
// encoding and written back as they are (invalid UTF-8, a lone surrogate, a zero character, an odd
// length): such a store is never rewritten.
std::optional<Text> DecodeStoreFile(std::string_view fileBytes, StoreEncoding encoding);

// Text as the bytes of a store file in the encoding, mark included. Nothing when those bytes would not
// read back as the text (a zero byte, bytes that are no character).
std::optional<std::string> EncodeStoreFile(std::string_view text, StoreEncoding encoding);

}  // namespace quorlin
