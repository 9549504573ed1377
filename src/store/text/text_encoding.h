#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/text/text.h"

namespace quorlin {

// The code page of every Text: GBK for every character it has, read and written as ICU's "windows-936"
// does, and GB18030's four-byte forms for the characters GBK lacks. So a text in GBK keeps its bytes and
// reads as the same characters as before such forms were written. The double-byte scan (store/text/text.h)
// steps over a four-byte form as two pairs whose second bytes are digits, never a separator. The number is
// Windows' for GB18030, which differs from this code page in a few two-byte codes: it writes the euro sign
// as A2E3 (here 0x80), and it reads A8BC, A8BF, A989..A995 and some of FE50..FE9F as characters that
// "windows-936" reads as private-use ones.
constexpr unsigned kTextCodePage = 54936;

// Decodes a text, up to its first zero byte, from a code page (65001 UTF-8, 936 GBK, kTextCodePage) into
// UTF-16. Invalid input is not rejected: every invalid UTF-8 sequence becomes U+FFFD.
std::u16string DecodeToUtf16(std::string_view text, unsigned codePage = 65001);

// (On Windows, where the system converts instead of ICU, UTF-16 (1200, 1201) is read up to its first zero
// unit, and the four-byte forms need the system's GB18030 code page.)
// As DecodeToUtf16, and also gives for every UTF-16 unit the offset in `text` of the bytes it came from.
std::u16string DecodeToUtf16WithOffsets(std::string_view text, unsigned codePage,
                                        std::vector<int32_t>& byteOffsets);

// Encodes UTF-16 units, up to the first zero unit, into a code page; characters it lacks become '?'
// (the invisible ones such as U+FEFF included), and so do lone surrogates. In kTextCodePage, U+FFFD (which
// stands for bytes that were no text) stays '?', and so does every character that neither GBK nor a
// four-byte form holds (GB18030 has only a two-byte code for it, which GBK reads as another character);
// those are added to `unkept` unless it lists them already.
Text EncodeFromUtf16(std::u16string_view units, unsigned codePage = 936, std::u32string* unkept = nullptr);

// UTF-8 up to its first zero byte as a Text (kTextCodePage).
Text ConvertUtf8ToGbk(std::string_view utf8);

// A Text (kTextCodePage) as UTF-8, for what leaves the application as UTF-8 text.
std::string ConvertGbkToUtf8(std::string_view text);

// The whole of `bytes` (zero bytes included) as UTF-16 when it is well-formed UTF-8, else nothing.
std::optional<std::u16string> DecodeStrictUtf8(std::string_view bytes);

// The whole of `utf8` (zero bytes included) as a Text (kTextCodePage, see EncodeFromUtf16 for `unkept`)
// when it is well-formed UTF-8, else nothing. Converts in one pass, without a UTF-16 copy of the text.
std::optional<Text> ConvertValidUtf8ToGbk(std::string_view utf8, std::u32string* unkept = nullptr);

// ConvertValidUtf8ToGbk for UTF-8 given piece by piece, such as a file read in chunks: a character may be
// split between pieces. The text grows as the pieces come, so only what is converted takes memory.
class ValidUtf8ToGbkEncoder {
 public:
  // `expectedBytes`: the text's likely size, reserved at once (UTF-8 is never shorter than its GBK).
  explicit ValidUtf8ToGbkEncoder(size_t expectedBytes = 0);
  ~ValidUtf8ToGbkEncoder();
  ValidUtf8ToGbkEncoder(const ValidUtf8ToGbkEncoder&) = delete;
  ValidUtf8ToGbkEncoder& operator=(const ValidUtf8ToGbkEncoder&) = delete;

  // False once the bytes given so far are no UTF-8 (zero bytes are UTF-8); nothing more is converted then.
  bool Add(std::string_view piece);
  // The text, when every piece together was well-formed UTF-8 that does not end inside a character, else
  // nothing; the characters it could not keep are added to `unkept` as ConvertValidUtf8ToGbk adds them.
  std::optional<Text> Finish(std::u32string* unkept = nullptr);

 private:
  bool Convert(std::string_view piece, bool last);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quorlin
