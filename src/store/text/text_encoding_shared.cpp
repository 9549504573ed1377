/*
 * Thin entry points that both platforms' builds share. Decoding goes to DecodeInCodePage, which
 * fills byte offsets only when it is given a vector, and the UTF-8 and GBK conversions pass
 * through UTF-16.
 */
#include "store/text/code_page_decoder.h"
#include "store/text/text_encoding.h"

// What both systems' sides of the conversions share.
namespace quorlin {

std::u16string DecodeToUtf16(std::string_view text, unsigned codePage) {
  return DecodeInCodePage(text, codePage, nullptr);
}

std::u16string DecodeToUtf16WithOffsets(std::string_view text, unsigned codePage,
                                        std::vector<int32_t>& byteOffsets) {
  // The decoder appends to the vector, so without this the earlier contents would stay.
  byteOffsets.clear();
  return DecodeInCodePage(text, codePage, &byteOffsets);
}

Text ConvertUtf8ToGbk(std::string_view utf8) { return EncodeFromUtf16(DecodeToUtf16(utf8), kTextCodePage); }

std::string ConvertGbkToUtf8(std::string_view text) {
  return EncodeFromUtf16(DecodeToUtf16(text, kTextCodePage), 65001);
}

}  // namespace quorlin
