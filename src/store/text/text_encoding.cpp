#include "store/text/text_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/text/code_page_decoder.h"
#include "store/text/text.h"

namespace quorlin {
namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU's name for a Windows code page number. kTextCodePage is GBK's converter, with GB18030's four-byte
// forms handled around it.
std::string ConverterName(unsigned codePage) {
  if (codePage == 65001) return "UTF-8";
  if (codePage == 1200) return "UTF-16LE";
  if (codePage == 1201) return "UTF-16BE";
  if (codePage == kTextCodePage) return "windows-936";
  return "windows-" + std::to_string(codePage);
}

Converter OpenConverter(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  // "windows-936" answers with an ambiguous-alias warning, which is not a failure.
  Converter converter(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status)) return nullptr;
  return converter;
}

Converter OpenConverter(unsigned codePage) { return OpenConverter(ConverterName(codePage)); }

// A converter that decodes the code page, opened once per thread and reset for each use: opening one
// costs more than decoding a short name, and the window decodes every task name it lists.
UConverter* DecoderOf(unsigned codePage) {
  thread_local std::vector<std::pair<unsigned, Converter>> decoders;
  for (auto& [page, converter] : decoders) {
    if (page != codePage) continue;
    ucnv_resetToUnicode(converter.get());
    return converter.get();
  }
  Converter opened = OpenConverter(codePage);
  if (!opened) return nullptr;
  return decoders.emplace_back(codePage, std::move(opened)).second.get();
}

void AddOnce(std::u32string& characters, std::u32string_view more) {
  for (char32_t c : more) {
    if (characters.find(c) == std::u32string::npos) characters += c;
  }
}

// ICU's own substitution skips default-ignorable characters such as U+FEFF without a trace; here every
// character the code page lacks leaves a '?' behind, so that nothing vanishes unnoticed.
void SubstituteQuestionMark(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                            UConverterCallbackReason reason, UErrorCode* status) {
  if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR) return;
  *status = U_ZERO_ERROR;
  ucnv_cbFromUWriteBytes(args, "?", 1, 0, status);
}

// What kTextCodePage needs for the characters GBK lacks.
struct FourByteForms {
  Converter gb18030;      // opened at the first character that needs it
  std::u32string unkept;  // each once, as they came
};

// A character GBK lacks is written as its four-byte form of GB18030. The few for which GB18030 has only a
// two-byte code, which GBK reads as another character, become '?' and are listed as unkept; U+FFFD marks
// bytes that were no text and stays '?' as before.
void WriteFourByteForm(const void* context, UConverterFromUnicodeArgs* args, const UChar* codeUnits,
                       int32_t length, UChar32 codePoint, UConverterCallbackReason reason,
                       UErrorCode* status) {
  auto& forms = *static_cast<FourByteForms*>(const_cast<void*>(context));
  if (reason == UCNV_UNASSIGNED && codePoint != 0xFFFD) {
    if (!forms.gb18030) forms.gb18030 = OpenConverter("gb18030");
    char form[8];
    UErrorCode formStatus = U_ZERO_ERROR;
    int32_t size = forms.gb18030 ? ucnv_fromUChars(forms.gb18030.get(), form, sizeof form, codeUnits, length,
                                                   &formStatus)
                                 : 0;
    if (U_SUCCESS(formStatus) && size == 4) {
      *status = U_ZERO_ERROR;
      ucnv_cbFromUWriteBytes(args, form, 4, 0, status);
      return;
    }
    const auto character = static_cast<char32_t>(codePoint);
    AddOnce(forms.unkept, std::u32string_view(&character, 1));
  }
  SubstituteQuestionMark(nullptr, args, codeUnits, length, codePoint, reason, status);
}

// Sets the callback that writes what the target code page lacks. `forms` must outlive the conversion.
bool SetSubstitution(UConverter* converter, unsigned codePage, FourByteForms& forms) {
  UErrorCode status = U_ZERO_ERROR;
  if (codePage == kTextCodePage) {
    ucnv_setFromUCallBack(converter, WriteFourByteForm, &forms, nullptr, nullptr, &status);
  } else {
    ucnv_setFromUCallBack(converter, SubstituteQuestionMark, nullptr, nullptr, nullptr, &status);
  }
  return U_SUCCESS(status);
}

// True when `bytes` starts with a four-byte form of GB18030: a byte 0x81..0xFE, a digit, a byte 0x81..0xFE,
// a digit.
bool IsFourByteForm(std::string_view bytes) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  return bytes.size() >= 4 && IsLeadByte(bytes[0]) && isDigit(bytes[1]) && IsLeadByte(bytes[2]) &&
         isDigit(bytes[3]);
}

std::u16string_view UpToZero(std::u16string_view units) { return units.substr(0, units.find(u'\0')); }

// Converts all of `text` and appends it to `units`, growing them when a code page yields more units than
// bytes. Offsets, when asked for, are appended too, counted from `base`.
bool DecodeAll(UConverter* converter, std::string_view text, size_t base, std::u16string& units,
               std::vector<int32_t>* offsets) {
  size_t written = units.size();
  units.resize(written + text.size() + 1);
  if (offsets) offsets->resize(units.size());
  const char* source = text.data();
  const char* sourceLimit = text.data() + text.size();
  for (;;) {
    UChar* target = units.data() + written;
    const char* chunkStart = source;
    int32_t* chunkOffsets = offsets ? offsets->data() + written : nullptr;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &target, units.data() + units.size(), &source, sourceLimit, chunkOffsets, true,
                   &status);
    size_t end = static_cast<size_t>(target - units.data());
    if (offsets) {
      const auto chunkBase = static_cast<int32_t>(base + static_cast<size_t>(chunkStart - text.data()));
      for (size_t i = written; i < end; ++i) (*offsets)[i] += chunkBase;
    }
    written = end;
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      units.resize(units.size() * 2);
      if (offsets) offsets->resize(units.size());
      continue;
    }
    units.resize(written);
    if (offsets) offsets->resize(written);
    return U_SUCCESS(status);
  }
}

// kTextCodePage: GBK as "windows-936" reads it, and GB18030's four-byte forms, which it cannot read.
bool DecodeText(UConverter* gbk, std::string_view text, std::u16string& units,
                std::vector<int32_t>* offsets) {
  if (!DecodeAll(gbk, text, 0, units, offsets)) return false;
  // GBK reads the first byte of a four-byte form as U+FFFD: a text without one holds no such form.
  if (units.find(u'\uFFFD') == std::u16string::npos) return true;
  // GB18030 shows where its four-byte forms are; GBK reads everything between them, as it always did.
  Converter gb18030 = OpenConverter("gb18030");
  std::u16string all;
  std::vector<int32_t> allOffsets;
  if (!gb18030 || !DecodeAll(gb18030.get(), text, 0, all, &allOffsets)) return false;
  units.clear();
  if (offsets) offsets->clear();
  size_t runStart = 0;
  for (size_t i = 0; i < all.size();) {
    size_t next = i + 1;
    while (next < all.size() && allOffsets[next] == allOffsets[i]) ++next;  // units of the same bytes
    const int32_t at = allOffsets[i];                                       // -1 where ICU cannot tell
    const int32_t end = next < all.size() ? allOffsets[next] : static_cast<int32_t>(text.size());
    if (at >= 0 && end - at == 4 && IsFourByteForm(text.substr(static_cast<size_t>(at)))) {
      const auto formStart = static_cast<size_t>(at);
      if (!DecodeAll(gbk, text.substr(runStart, formStart - runStart), runStart, units, offsets))
        return false;
      units.append(all, i, next - i);
      if (offsets) offsets->insert(offsets->end(), next - i, at);
      runStart = formStart + 4;
    }
    i = next;
  }
  return DecodeAll(gbk, text.substr(runStart), runStart, units, offsets);
}

}  // namespace

std::u16string DecodeInCodePage(std::string_view text, unsigned codePage, std::vector<int32_t>* offsets) {
  text = quorlin::UpToZero(text);
  if (text.empty()) return {};
  UConverter* converter = DecoderOf(codePage);
  if (!converter) return {};
  std::u16string units;
  const bool decoded = codePage == kTextCodePage ? DecodeText(converter, text, units, offsets)
                                                 : DecodeAll(converter, text, 0, units, offsets);
  if (decoded) return units;
  if (offsets) offsets->clear();
  return {};
}

Text EncodeFromUtf16(std::u16string_view units, unsigned codePage, std::u32string* unkept) {
  units = UpToZero(units);
  if (units.empty()) return {};
  Converter converter = OpenConverter(codePage);
  FourByteForms forms;
  if (!converter || !SetSubstitution(converter.get(), codePage, forms)) return {};
  Text text(UCNV_GET_MAX_BYTES_FOR_STRING(units.size(), ucnv_getMaxCharSize(converter.get())), '\0');
  const UChar* source = units.data();
  size_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  // Four-byte forms may take more room than the code page's longest character: the text then grows.
  do {
    if (status == U_BUFFER_OVERFLOW_ERROR) text.resize(text.size() * 2);
    status = U_ZERO_ERROR;
    char* target = text.data() + written;
    ucnv_fromUnicode(converter.get(), &target, text.data() + text.size(), &source,
                     units.data() + units.size(), nullptr, true, &status);
    written = static_cast<size_t>(target - text.data());
  } while (status == U_BUFFER_OVERFLOW_ERROR);
  if (U_FAILURE(status)) return {};
  if (unkept) AddOnce(*unkept, forms.unkept);
  text.resize(written);
  return text;
}

std::optional<std::u16string> DecodeStrictUtf8(std::string_view bytes) {
  if (bytes.empty()) return std::u16string();
  Converter converter = OpenConverter(65001);
  if (!converter) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  std::u16string units;
  if (!DecodeAll(converter.get(), bytes, 0, units, nullptr)) return std::nullopt;
  return units;
}

std::optional<Text> ConvertValidUtf8ToGbk(std::string_view utf8, std::u32string* unkept) {
  if (utf8.empty()) return Text();
  ValidUtf8ToGbkEncoder encoder(utf8.size());
  encoder.Add(utf8);
  return encoder.Finish(unkept);
}

struct ValidUtf8ToGbkEncoder::State {
  Converter source;
  Converter target;
  FourByteForms forms;
  // What the source converter has read and the target has not written yet, kept between pieces.
  UChar pivot[1024];
  UChar* pivotSource = pivot;
  UChar* pivotTarget = pivot;
  bool started = false;
  bool failed = false;
  Text text;
};

ValidUtf8ToGbkEncoder::ValidUtf8ToGbkEncoder(size_t expectedBytes) : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.source = OpenConverter(65001);
  state.target = OpenConverter(kTextCodePage);
  UErrorCode status = U_ZERO_ERROR;
  if (state.source)
    ucnv_setToUCallBack(state.source.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  state.failed = !state.source || !state.target || U_FAILURE(status) ||
                 !SetSubstitution(state.target.get(), kTextCodePage, state.forms);
  state.text.reserve(expectedBytes);
}

ValidUtf8ToGbkEncoder::~ValidUtf8ToGbkEncoder() = default;

bool ValidUtf8ToGbkEncoder::Convert(std::string_view piece, bool last) {
  State& state = *state_;
  if (state.failed) return false;
  // ICU takes no null source, which an empty view may hold.
  const char* in = piece.empty() ? "" : piece.data();
  const char* const inEnd = in + piece.size();
  // Converted through a small buffer and appended, so that the text is never filled ahead of its bytes.
  char chunk[64 * 1024];
  for (;;) {
    char* out = chunk;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_convertEx(state.target.get(), state.source.get(), &out, chunk + sizeof chunk, &in, inEnd,
                   state.pivot, &state.pivotSource, &state.pivotTarget, state.pivot + std::size(state.pivot),
                   !state.started, last, &status);
    state.started = true;
    state.text.append(chunk, static_cast<size_t>(out - chunk));
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    state.failed = U_FAILURE(status);
    return !state.failed;
  }
}

bool ValidUtf8ToGbkEncoder::Add(std::string_view piece) { return Convert(piece, false); }

std::optional<Text> ValidUtf8ToGbkEncoder::Finish(std::u32string* unkept) {
  if (!Convert({}, true)) return std::nullopt;
  if (unkept) AddOnce(*unkept, state_->forms.unkept);
  return std::move(state_->text);
}

}  // namespace quorlin
