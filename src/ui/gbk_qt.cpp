/*
 * Converts between Qt's UTF-16 strings and the store's text in kTextCodePage, through the store's
 * UTF-16 codecs.
 */
#include "ui/gbk_qt.h"

#include "store/text/text_encoding.h"

namespace quorlin {

QString FromGbk(std::string_view text) {
  return QString::fromStdU16String(DecodeToUtf16(text, kTextCodePage));
}

Text ToGbk(const QString& text) {
  return EncodeFromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()),
                         kTextCodePage);
}

}  // namespace quorlin
