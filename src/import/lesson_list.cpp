#include "import/lesson_list.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "store/text/byte_order_marks.h"
#include "store/text/text_encoding.h"

namespace quorlin {
namespace {

// UTF-16 bytes up to the first zero unit; an odd last byte is a cut-off unit and becomes U+FFFD. `start` is
// where the bytes begin in the file.
std::u16string DecodeUtf16Bytes(std::string_view bytes, size_t start, bool bigEndian, PlanNotes* notes) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto first = static_cast<unsigned char>(bytes[i]);
    auto second = static_cast<unsigned char>(bytes[i + 1]);
    units += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  if (bytes.size() % 2 != 0) units += u'\uFFFD';
  const size_t zero = units.find(u'\0');
  if (zero == std::u16string::npos) return units;
  if (notes && units.find_first_not_of(u'\0', zero) != std::u16string::npos)
    notes->zeroByteAt = start + 2 * zero;
  units.resize(zero);
  return units;
}

// A plan without a byte-order mark is UTF-16 when its zero bytes, leaving out those at its very end
// (padding), lean to one side: at least two of them, at least one for every 16 two-byte units, and at least
// twice as many as on the other side. In UTF-16 every ASCII character, digit and line end has a zero high
// byte (at odd offsets in little-endian, at even ones in big-endian), and only a few characters such as 一
// (U+4E00) and 最 (U+6700) a zero low byte; in UTF-8 or GBK a zero byte is a stray, and strays and blocks of
// them fall on both sides alike. Gives whether it is big-endian.
std::optional<bool> Utf16WithoutMark(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find_last_not_of('\0') + 1);
  if (bytes.find('\0') == std::string_view::npos) return std::nullopt;
  size_t zeros[2] = {0, 0};
  for (size_t at = 0; at < bytes.size(); ++at) zeros[at % 2] += bytes[at] == '\0';
  const size_t units = bytes.size() / 2;
  for (bool bigEndian : {false, true}) {
    const size_t high = zeros[bigEndian ? 0 : 1];
    const size_t low = zeros[bigEndian ? 1 : 0];
    if (high >= 2 && high * 16 >= units && high >= 2 * low) return bigEndian;
  }
  return std::nullopt;
}

// Every line end (CR LF, LF or CR) becomes "|", then one "|" at the very end is dropped.
void JoinLines(std::u16string& units) {
  size_t written = 0;
  for (size_t read = 0; read < units.size(); ++read) {
    char16_t unit = units[read];
    if (unit == u'\r' || unit == u'\n') {
      if (unit == u'\r' && read + 1 < units.size() && units[read + 1] == u'\n') ++read;
      unit = u'|';
    }
    units[written++] = unit;
  }
  units.resize(written);
  if (!units.empty() && units.back() == u'|') units.pop_back();
}

Text JoinLinesAndEncode(std::u16string units, PlanNotes* notes) {
  JoinLines(units);
  return EncodeFromUtf16(units, kTextCodePage, notes ? &notes->unkept : nullptr);
}

// Every line end becomes "|" in GBK text as ICU writes it, where CR and LF never are part of a
// double-byte character.
void JoinLineBytes(Text& text) {
  char* out = text.data();
  const char* in = text.data();
  const char* end = text.data() + text.size();
  while (in != end) {
    char c = *in++;
    if (c == '\r') {
      if (in != end && *in == '\n') ++in;
      c = '|';
    } else if (c == '\n') {
      c = '|';
    }
    *out++ = c;
  }
  text.resize(static_cast<size_t>(out - text.data()));
}

// The number of bytes at the end of the text that begin a UTF-8 character and stop before it is whole,
// or 0.
size_t CutUtf8Tail(std::string_view text) {
  const auto byteAt = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  size_t lead = text.size();
  while (lead > 0 && text.size() - lead < 3 && (byteAt(lead - 1) & 0xC0) == 0x80) --lead;
  if (lead == 0) return 0;
  --lead;
  const unsigned char first = byteAt(lead);
  const size_t length = first >= 0xC2 && first <= 0xDF   ? 2
                        : first >= 0xE0 && first <= 0xEF ? 3
                        : first >= 0xF0 && first <= 0xF4 ? 4
                                                         : 0;
  const size_t tail = text.size() - lead;
  if (tail >= length) return 0;
  if (tail > 1) {
    // The second byte's range narrows for these leads: no overlong form, surrogate or code past U+10FFFF.
    const unsigned char second = byteAt(lead + 1);
    const unsigned char low = first == 0xE0 ? 0xA0 : first == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = first == 0xED ? 0x9F : first == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return 0;
  }
  return tail;
}

// A lead byte of three that takes any continuation byte second: U+1000 to U+FFFF but for U+D000 to U+DFFF,
// where the Chinese characters are.
bool IsPlainThreeByteLead(unsigned char first) { return first >= 0xE1 && first <= 0xEF && first != 0xED; }

bool IsUtf8(std::string_view text) {
  const auto byteAt = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  size_t at = 0;
  while (at < text.size()) {
    const unsigned char first = byteAt(at);
    if (first < 0x80) {
      // Eight ASCII bytes at a time, the common case of a plan's text.
      std::uint64_t eight;
      if (text.size() - at >= 8 &&
          (std::memcpy(&eight, text.data() + at, 8), (eight & 0x8080808080808080u) == 0)) {
        at += 8;
      } else {
        ++at;
      }
      continue;
    }
    // Chinese characters, the other common case: two at a time while eight bytes show a plain lead byte
    // and two continuation bytes twice (and the next lead), then one at a time.
    if constexpr (std::endian::native == std::endian::little) {
      bool moved = false;
      std::uint64_t eight;
      while (text.size() - at >= 8 && (std::memcpy(&eight, text.data() + at, 8),
                                       (eight & 0xC0F0C0C0F0C0C0F0u) == 0x80E08080E08080E0u)) {
        const auto lowNibble = [&](int byte) { return eight >> (8 * byte) & 0x0F; };
        // E0 and ED take only some continuation bytes second.
        if (lowNibble(0) == 0 || lowNibble(0) == 0xD || lowNibble(3) == 0 || lowNibble(3) == 0xD) break;
        at += 6;
        moved = true;
      }
      if (moved) continue;
    }
    if (IsPlainThreeByteLead(first)) {
      if (text.size() - at < 3 || ((byteAt(at + 1) << 8 | byteAt(at + 2)) & 0xC0C0) != 0x8080) return false;
      at += 3;
      continue;
    }
    const size_t length = first >= 0xC2 && first <= 0xDF   ? 2
                          : first >= 0xE0 && first <= 0xEF ? 3
                          : first >= 0xF0 && first <= 0xF4 ? 4
                                                           : 0;
    if (length == 0 || text.size() - at < length) return false;
    // As in CutUtf8Tail: the second byte's range narrows for these leads.
    const unsigned char low = first == 0xE0 ? 0xA0 : first == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = first == 0xED ? 0x9F : first == 0xF4 ? 0x8F : 0xBF;
    if (byteAt(at + 1) < low || byteAt(at + 1) > high) return false;
    for (size_t next = 2; next < length; ++next) {
      if ((byteAt(at + next) & 0xC0) != 0x80) return false;
    }
    at += length;
  }
  return true;
}

// A plan in UTF-16 (with a byte-order mark or without) as its units, else nothing.
std::optional<std::u16string> Utf16PlanUnits(std::string_view fileBytes, PlanNotes* notes) {
  if (fileBytes.starts_with(kUtf16LittleEndianMark))
    return DecodeUtf16Bytes(fileBytes.substr(2), 2, false, notes);
  if (fileBytes.starts_with(kUtf16BigEndianMark))
    return DecodeUtf16Bytes(fileBytes.substr(2), 2, true, notes);
  if (std::optional<bool> bigEndian = Utf16WithoutMark(fileBytes))
    return DecodeUtf16Bytes(fileBytes, 0, *bigEndian, notes);
  return std::nullopt;
}

// A plan that is no UTF-16: its text up to its first zero byte (noted when text follows it), without a
// UTF-8 byte-order mark.
std::string_view EightBitPlanText(std::string_view fileBytes, PlanNotes* notes) {
  const size_t zero = fileBytes.find('\0');
  std::string_view text = fileBytes.substr(0, zero);
  if (notes && zero != std::string_view::npos &&
      fileBytes.find_first_not_of('\0', zero) != std::string_view::npos)
    notes->zeroByteAt = zero;
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  return text;
}

// The text as UTF-8, without a last character cut short (noted), when that makes it well-formed.
std::optional<Text> ConvertUtf8Plan(std::string_view& text, PlanNotes* notes) {
  std::u32string* unkept = notes ? &notes->unkept : nullptr;
  if (const size_t cut = CutUtf8Tail(text)) {
    std::optional<Text> whole = ConvertValidUtf8ToGbk(text.substr(0, text.size() - cut), unkept);
    if (whole) {
      text.remove_suffix(cut);
      if (notes) notes->lastCharacterCut = true;
    }
    return whole;
  }
  return ConvertValidUtf8ToGbk(text, unkept);
}

}  // namespace

// Besides UTF-8 as it should be, this accepts the forms editors commonly save: UTF-8 with a byte-order
// mark, UTF-16 with one or without, and GBK ("ANSI" on a Chinese Windows), which is never valid UTF-8 once
// it holds a Chinese character. UTF-8 whose last character is cut short is read without that character.
Text LessonListFromPlan(std::string_view fileBytes, PlanNotes* notes) {
  if (std::optional<std::u16string> units = Utf16PlanUnits(fileBytes, notes))
    return JoinLinesAndEncode(std::move(*units), notes);
  std::string_view text = EightBitPlanText(fileBytes, notes);
  if (std::optional<Text> lessons = ConvertUtf8Plan(text, notes)) {
    // The text's last character is ASCII here exactly when its last byte is; ASCII keeps its byte in GBK.
    bool endsWithBar = !text.empty() && (text.back() == '|' || text.back() == '\r' || text.back() == '\n');
    JoinLineBytes(*lessons);
    if (endsWithBar) lessons->pop_back();
    return std::move(*lessons);
  }
  return JoinLinesAndEncode(DecodeToUtf16(text, kTextCodePage), notes);
}

std::string_view PlanTextAsUtf8(std::string_view fileBytes, std::string& converted, PlanNotes* notes) {
  if (std::optional<std::u16string> units = Utf16PlanUnits(fileBytes, notes))
    return converted = EncodeFromUtf16(*units, 65001);
  const std::string_view text = EightBitPlanText(fileBytes, notes);
  if (IsUtf8(text)) return text;
  if (const size_t cut = CutUtf8Tail(text); cut > 0 && IsUtf8(text.substr(0, text.size() - cut))) {
    if (notes) notes->lastCharacterCut = true;
    return text.substr(0, text.size() - cut);
  }
  return converted = EncodeFromUtf16(DecodeToUtf16(text, kTextCodePage), 65001);
}

namespace {

// Enough bytes to tell a byte-order mark, and to hold a UTF-8 character that may be cut off at the end.
constexpr size_t kMarkBytes = 3;
constexpr size_t kLastCharacterBytes = 4;

bool StartsWithUtf16Mark(std::string_view bytes) {
  return bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark);
}

}  // namespace

StreamedLessonList::StreamedLessonList(size_t expectedBytes) : encoder_(expectedBytes) {}

bool StreamedLessonList::Add(std::string_view piece) {
  if (!usable_) return false;
  // A zero byte ends the plan, which only the whole file can tell of: UTF-16 has them everywhere.
  if (piece.find('\0') != std::string_view::npos) return usable_ = false;
  std::string joined;
  if (!started_) {
    if (head_.size() + piece.size() < kMarkBytes) {
      head_.append(piece);
      return true;
    }
    started_ = true;
    if (!head_.empty()) {
      joined = std::exchange(head_, {}).append(piece);
      piece = joined;
    }
    if (StartsWithUtf16Mark(piece)) return usable_ = false;
    if (piece.starts_with(kUtf8Mark)) piece.remove_prefix(kUtf8Mark.size());
  }
  Push(piece);
  return usable_;
}

void StreamedLessonList::Push(std::string_view bytes) {
  if (bytes.size() >= kLastCharacterBytes) {
    usable_ = encoder_.Add(tail_) && encoder_.Add(bytes.substr(0, bytes.size() - kLastCharacterBytes));
    tail_.assign(bytes.substr(bytes.size() - kLastCharacterBytes));
    return;
  }
  tail_.append(bytes);
  if (tail_.size() > kLastCharacterBytes) {
    const size_t ready = tail_.size() - kLastCharacterBytes;
    usable_ = encoder_.Add(std::string_view(tail_).substr(0, ready));
    tail_.erase(0, ready);
  }
}

std::optional<Text> StreamedLessonList::Finish(PlanNotes* notes) {
  if (usable_ && !started_) {
    // A file shorter than a byte-order mark.
    started_ = true;
    if (StartsWithUtf16Mark(head_)) return std::nullopt;
    Push(std::exchange(head_, {}));
  }
  if (!usable_) return std::nullopt;
  // As ConvertUtf8Plan: without a last character cut short, when that leaves well-formed UTF-8.
  const size_t cut = CutUtf8Tail(tail_);
  const std::string_view last = std::string_view(tail_).substr(0, tail_.size() - cut);
  if (!encoder_.Add(last)) return std::nullopt;
  std::optional<Text> lessons = encoder_.Finish(notes ? &notes->unkept : nullptr);
  if (!lessons) return std::nullopt;
  if (notes && cut > 0) notes->lastCharacterCut = true;
  // The text ends with `last` unless it is empty; ASCII keeps its byte in GBK.
  const bool endsWithBar =
      !last.empty() && (last.back() == '|' || last.back() == '\r' || last.back() == '\n');
  JoinLineBytes(*lessons);
  if (endsWithBar) lessons->pop_back();
  return lessons;
}

}  // namespace quorlin
