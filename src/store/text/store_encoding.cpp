/*
 * Reads and writes the store file in the encoding its opening mark names, or GBK when it has none,
 * while the text inside stays in the text code page. Decoding and encoding each run the opposite
 * conversion and compare the result. A file or text that would not come back byte for byte gets
 * nothing, so the next write cannot quietly change or shorten the file.
 */
#include "store/text/store_encoding.h"

#include "store/text/byte_order_marks.h"
#include "store/text/text_encoding.h"

namespace quorlin {
namespace {

// GBK has no mark, so its content starts at offset zero.
std::string_view MarkOf(StoreEncoding encoding) {
  switch (encoding) {
    case StoreEncoding::Utf8:
      return kUtf8Mark;
    case StoreEncoding::Utf16LittleEndian:
      return kUtf16LittleEndianMark;
    case StoreEncoding::Utf16BigEndian:
      return kUtf16BigEndianMark;
    case StoreEncoding::Gbk:
      break;
  }
  return {};
}

std::optional<std::u16string> Utf16Units(std::string_view bytes, bool bigEndian) {
  // An odd count of bytes cannot be whole 16-bit units, so the file is refused.
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    // Little endian puts the low byte first: bytes 41 00 give unit 0x0041, and big endian reads 00
    // 41 as the same unit.
    units[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return units;
}

void AppendUtf16Bytes(std::string& bytes, std::u16string_view units, bool bigEndian) {
  for (const char16_t unit : units) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
}

// The text of a marked file's bytes, which may not carry back: characters the text lacks become '?'.
std::optional<Text> DecodeWhole(std::string_view fileBytes, StoreEncoding encoding) {
  // The mark is dropped before converting, and EncodeWhole puts it back.
  const std::string_view content = fileBytes.substr(MarkOf(encoding).size());
  if (encoding == StoreEncoding::Utf8) return ConvertValidUtf8ToGbk(content);
  const std::optional<std::u16string> units = Utf16Units(content, encoding == StoreEncoding::Utf16BigEndian);
  if (!units) return std::nullopt;
  return EncodeFromUtf16(*units, kTextCodePage);
}

// A marked file's bytes for the text, which may not carry back: a zero byte ends it.
std::string EncodeWhole(std::string_view text, StoreEncoding encoding) {
  std::string bytes(MarkOf(encoding));
  if (encoding == StoreEncoding::Utf8) {
    bytes += ConvertGbkToUtf8(text);
  } else {
    AppendUtf16Bytes(bytes, DecodeToUtf16(text, kTextCodePage), encoding == StoreEncoding::Utf16BigEndian);
  }
  return bytes;
}

}  // namespace

StoreEncoding MarkedEncoding(std::string_view fileBytes) {
  if (fileBytes.starts_with(kUtf8Mark)) return StoreEncoding::Utf8;
  if (fileBytes.starts_with(kUtf16LittleEndianMark)) return StoreEncoding::Utf16LittleEndian;
  if (fileBytes.starts_with(kUtf16BigEndianMark)) return StoreEncoding::Utf16BigEndian;
  // With no mark, the bytes are taken as GBK as they stand.
  return StoreEncoding::Gbk;
}

std::optional<Text> DecodeStoreFile(std::string_view fileBytes, StoreEncoding encoding) {
  // GBK bytes pass unchanged, so no round trip needs checking.
  if (encoding == StoreEncoding::Gbk) return Text(fileBytes);
  std::optional<Text> text = DecodeWhole(fileBytes, encoding);
  // Whatever the text cannot hold ('?' in its place, text cut at a zero) would be lost by the next write.
  if (!text || EncodeWhole(*text, encoding) != fileBytes) return std::nullopt;
  return text;
}

std::optional<std::string> EncodeStoreFile(std::string_view text, StoreEncoding encoding) {
  if (encoding == StoreEncoding::Gbk) return std::string(text);
  std::string bytes = EncodeWhole(text, encoding);
  // This is the reverse check: a text the encoding cannot carry, such as one cut short at a zero
  // byte, gets nothing instead of bytes that would read back differently.
  if (DecodeWhole(bytes, encoding) != text) return std::nullopt;
  return bytes;
}

}  // namespace quorlin
