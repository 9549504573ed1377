// Code-page conversion with the system's own functions, for the Windows build, which has no ICU. GBK is
// Windows' code page 936, the one its profile functions read and write on a Chinese system.
#include <windows.h>

#include <string>

#include "store/text/code_page_decoder.h"
#include "store/text/text.h"
#include "store/text/text_encoding.h"

namespace quorlin {
namespace {

constexpr UINT kGbk = 936;
constexpr UINT kGb18030 = 54936;  // only for the four-byte forms, which GBK lacks
constexpr unsigned kUtf16Le = 1200;
constexpr unsigned kUtf16Be = 1201;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsFourByteForm(std::string_view bytes) {
  return bytes.size() >= 4 && IsLeadByte(bytes[0]) && IsDigit(bytes[1]) && IsLeadByte(bytes[2]) &&
         IsDigit(bytes[3]);
}

UINT SystemCodePage(unsigned codePage) { return codePage == kTextCodePage ? kGbk : codePage; }

// Decodes with the system; bytes that are no text of the code page become U+FFFD (or, in some code pages,
// the code page's own default character).
std::u16string DecodeRun(std::string_view bytes, UINT codePage, DWORD flags = 0) {
  if (bytes.empty()) return {};
  const int size =
      MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (size <= 0) return {};
  std::u16string units(static_cast<size_t>(size), u'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()),
                      reinterpret_cast<wchar_t*>(units.data()), size);
  return units;
}

// Encodes with the system, '?' for what the code page lacks (no "best fit" look-alikes); `lacking` tells
// whether there was any.
std::string EncodeRun(std::u16string_view units, UINT codePage, bool* lacking) {
  if (units.empty()) return {};
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* defaultChar = utf8 ? nullptr : "?";
  BOOL usedDefault = FALSE;
  BOOL* used = utf8 ? nullptr : &usedDefault;
  const auto* source = reinterpret_cast<const wchar_t*>(units.data());
  const int size = WideCharToMultiByte(codePage, flags, source, static_cast<int>(units.size()), nullptr, 0,
                                       defaultChar, used);
  if (size <= 0) {
    if (lacking) *lacking = true;
    return {};
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(codePage, flags, source, static_cast<int>(units.size()), bytes.data(), size,
                      defaultChar, used);
  if (lacking) *lacking = usedDefault;
  return bytes;
}

// Lone surrogates become '?', as every code page writes them.
std::u16string WithoutLoneSurrogates(std::u16string_view units) {
  std::u16string whole(units);
  for (size_t at = 0; at < whole.size(); ++at) {
    if (IsHighSurrogate(whole[at]) && at + 1 < whole.size() && IsLowSurrogate(whole[at + 1])) {
      ++at;
    } else if (IsHighSurrogate(whole[at]) || IsLowSurrogate(whole[at])) {
      whole[at] = u'?';
    }
  }
  return whole;
}

void AddOnce(std::u32string& characters, char32_t c) {
  if (characters.find(c) == std::u32string::npos) characters += c;
}

char32_t CodePointAt(std::u16string_view units, size_t at) {
  return units.size() - at >= 2 && IsHighSurrogate(units[at]) && IsLowSurrogate(units[at + 1])
             ? 0x10000 + ((char32_t(units[at]) - 0xD800) << 10) + (char32_t(units[at + 1]) - 0xDC00)
             : units[at];
}

// kTextCodePage: GBK, and the four-byte forms of GB18030 for what GBK lacks, where the system has
// GB18030. Text that GBK holds whole goes through in one call; otherwise character by character.
Text EncodeText(std::u16string_view units, std::u32string* unkept) {
  const std::u16string whole = WithoutLoneSurrogates(units);
  bool lacking = false;
  Text text = EncodeRun(whole, kGbk, &lacking);
  if (!lacking) return text;
  text.clear();
  for (size_t at = 0; at < whole.size();) {
    const size_t length = IsHighSurrogate(whole[at]) ? 2 : 1;
    const std::u16string_view character(whole.data() + at, length);
    Text bytes = EncodeRun(character, kGbk, &lacking);
    if (lacking) {
      const char32_t codePoint = CodePointAt(whole, at);
      bool formLacking = true;
      Text form = codePoint == 0xFFFD ? Text() : EncodeRun(character, kGb18030, &formLacking);
      if (!formLacking && form.size() == 4) {
        bytes = std::move(form);
      } else {
        bytes = "?";
        if (codePoint != 0xFFFD && unkept) AddOnce(*unkept, codePoint);
      }
    }
    text += bytes;
    at += length;
  }
  return text;
}

bool IsGbkTrail(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }
bool IsUtf8Continuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// How many bytes the character at the start of `bytes` takes, or the bytes that are no character there:
// a lead byte with what follows of its character, so that each such run becomes one U+FFFD.
size_t CharacterLength(std::string_view bytes, unsigned codePage) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (codePage == kTextCodePage || codePage == kGbk) {
    if (codePage == kTextCodePage && IsFourByteForm(bytes)) return 4;
    return IsLeadByte(bytes[0]) && bytes.size() >= 2 && IsGbkTrail(static_cast<unsigned char>(bytes[1])) ? 2
                                                                                                         : 1;
  }
  if (codePage == CP_UTF8) {
    const size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
    size_t at = 1;
    while (at < length && at < bytes.size() && IsUtf8Continuation(static_cast<unsigned char>(bytes[at])))
      ++at;
    return at;
  }
  return IsDBCSLeadByteEx(codePage, lead) && bytes.size() >= 2 ? 2 : 1;
}

// Character by character, each with the offset of its bytes; what is no character becomes U+FFFD.
std::u16string DecodeByCharacter(std::string_view text, unsigned codePage, std::vector<int32_t>* offsets) {
  std::u16string units;
  for (size_t at = 0; at < text.size();) {
    const size_t length = CharacterLength(text.substr(at), codePage);
    // A four-byte form is read with GB18030, where the system has it.
    const UINT system = codePage == kTextCodePage && length == 4 ? kGb18030 : SystemCodePage(codePage);
    std::u16string character = DecodeRun(text.substr(at, length), system, MB_ERR_INVALID_CHARS);
    if (character.empty()) character = u"\uFFFD";
    units += character;
    if (offsets) offsets->insert(offsets->end(), character.size(), static_cast<int32_t>(at));
    at += length;
  }
  return units;
}

// UTF-16 by byte order; an odd last byte is no character.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    units += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  if (bytes.size() % 2 != 0) units += u'\uFFFD';
  return units;
}

std::string EncodeUtf16(std::u16string_view units, bool bigEndian) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : WithoutLoneSurrogates(units)) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

Text Encode(std::u16string_view units, unsigned codePage, std::u32string* unkept) {
  if (codePage == kTextCodePage) return EncodeText(units, unkept);
  if (codePage == kUtf16Le || codePage == kUtf16Be) return EncodeUtf16(units, codePage == kUtf16Be);
  return EncodeRun(WithoutLoneSurrogates(units), SystemCodePage(codePage), nullptr);
}

}  // namespace

std::u16string DecodeInCodePage(std::string_view text, unsigned codePage, std::vector<int32_t>* offsets) {
  // UTF-16 holds zero bytes in most characters: it is read up to its first zero unit, not byte.
  if (codePage == kUtf16Le || codePage == kUtf16Be) {
    std::u16string units = DecodeUtf16(text, codePage == kUtf16Be);
    const size_t end = units.find(u'\0');
    if (end != std::u16string::npos) units.resize(end);
    if (offsets) {
      for (size_t unit = 0; unit < units.size(); ++unit) offsets->push_back(static_cast<int32_t>(2 * unit));
    }
    return units;
  }
  text = UpToZero(text);
  if (text.empty() || !IsValidCodePage(SystemCodePage(codePage))) return {};
  // Well-formed text in one call; text with four-byte forms or bytes that are no text, and text whose
  // offsets are asked for, character by character.
  if (!offsets) {
    std::u16string units = DecodeRun(text, SystemCodePage(codePage), MB_ERR_INVALID_CHARS);
    if (!units.empty()) return units;
  }
  return DecodeByCharacter(text, codePage, offsets);
}

Text EncodeFromUtf16(std::u16string_view units, unsigned codePage, std::u32string* unkept) {
  return Encode(units.substr(0, units.find(u'\0')), codePage, unkept);
}

std::optional<std::u16string> DecodeStrictUtf8(std::string_view bytes) {
  if (bytes.empty()) return std::u16string();
  std::u16string units = DecodeRun(bytes, CP_UTF8, MB_ERR_INVALID_CHARS);
  if (units.empty()) return std::nullopt;
  return units;
}

std::optional<Text> ConvertValidUtf8ToGbk(std::string_view utf8, std::u32string* unkept) {
  std::optional<std::u16string> units = DecodeStrictUtf8(utf8);
  if (!units) return std::nullopt;
  return Encode(*units, kTextCodePage, unkept);
}

}  // namespace quorlin
