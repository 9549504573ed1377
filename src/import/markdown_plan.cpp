#include "import/markdown_plan.h"

#include <md4c.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace quorlin {
namespace {

constexpr std::string_view kFullWidthBar = "\xEF\xBD\x9C";  // ｜ U+FF5C
constexpr std::string_view kDoneMark = "<!-- done ";

// A list item as read: where its text is, where its lines are and what it belongs to.
struct Item {
  // Its text: these bytes of the reader's one buffer of item texts, or, once another item's text came
  // between its pieces, a text of its own.
  std::uint32_t textBegin = 0;
  std::uint32_t textEnd = 0;
  int ownText = -1;
  std::uint32_t keptLength = 0;  // the text up to here came from a character reference and is not trimmed
  int heading = -1;              // the heading above it, or -1
  int link = -1;                 // its first link target among the reader's, or -1
  std::optional<Day> doneOn;
  // The first and last line (from 0) its own text or its box stands on, or -1.
  int firstLine = -1;
  int lastLine = -1;
  bool task = false;
  bool done = false;
  bool quoted = false;  // in a block quote, which holds no lessons
  bool barred = false;  // a "|" of its text became "｜"

  void AddLine(int line) {
    if (firstLine < 0 || line < firstLine) firstLine = line;
    lastLine = std::max(lastLine, line);
  }
};

void AppendUtf8(std::string& out, char32_t c) {
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    // A character reference may stand for a control character, which a lesson's one line cannot hold.
    out += (c < 0x20 && c != '\t') || c == 0x7F ? ' ' : static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A character reference ("&amp;", "&#20013;", "&#x4E2D;") as the character it stands for. Named ones
// beyond the common few stay as written.
void AppendEntity(std::string& out, std::string_view entity) {
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '},
  };
  for (const auto& [name, c] : kNamed) {
    if (entity == name) return AppendUtf8(out, c);
  }
  if (entity.size() > 3 && entity[1] == '#') {
    const bool hex = entity[2] == 'x' || entity[2] == 'X';
    const std::string_view digits = entity.substr(hex ? 3 : 2, entity.size() - (hex ? 4 : 3));
    std::uint32_t c = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), c, hex ? 16 : 10);
    if (error == std::errc() && end == digits.data() + digits.size()) return AppendUtf8(out, c);
    return AppendUtf8(out, 0xFFFD);
  }
  out += entity;
}

// An attribute (a link's target) as plain text.
std::string AttributeText(const MD_ATTRIBUTE& attribute) {
  std::string text;
  for (int i = 0; attribute.substr_offsets[i] < attribute.size; ++i) {
    const std::string_view part(attribute.text + attribute.substr_offsets[i],
                                attribute.substr_offsets[i + 1] - attribute.substr_offsets[i]);
    if (attribute.substr_types[i] == MD_TEXT_ENTITY) {
      AppendEntity(text, part);
    } else if (attribute.substr_types[i] == MD_TEXT_NORMAL) {
      text += part;
    }
  }
  return text;
}

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the line starting at `from` ends: at its "\n" (after "\r" or alone) or a "\r" alone, or the text's
// end.
size_t LineEndAt(std::string_view text, size_t from) {
  const char* const begin = text.data() + from;
  const size_t rest = text.size() - from;
  const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', rest));
  const size_t length = lf ? static_cast<size_t>(lf - begin) : rest;
  const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', length));
  if (cr && (!lf || cr + 1 != lf)) return static_cast<size_t>(cr - text.data());
  return from + length;
}

// Line breaks and tabs inside a text are blanks of the lesson's one line.
void BlankLineBreaks(char* at, char* end) {
  const auto blank = [](char& c) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  };
  // Eight bytes at a time while none is below "\x0E", as in most texts.
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  for (; end - at >= 8; at += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, at, 8);
    if (((eight - kOnes * 0x0E) & ~eight & kOnes * 0x80) != 0) std::for_each(at, at + 8, blank);
  }
  std::for_each(at, end, blank);
}

// Appends a piece of a lesson's or heading's text to `out`, where that text starts at `start`. True when
// the piece was a character reference, whose blanks are kept.
bool AppendPiece(std::string& out, size_t start, MD_TEXTTYPE type, std::string_view text) {
  switch (type) {
    case MD_TEXT_NORMAL:
    case MD_TEXT_CODE: {
      // Blanks before the text are dropped; those after it when the item ends.
      if (out.size() == start) {
        while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
      }
      const size_t from = out.size();
      out.append(text);
      BlankLineBreaks(out.data() + from, out.data() + out.size());
      return false;
    }
    case MD_TEXT_ENTITY:
      AppendEntity(out, text);
      return true;
    case MD_TEXT_BR:
    case MD_TEXT_SOFTBR:
      if (out.size() != start) out += ' ';
      return false;
    default:
      return false;
  }
}

// The text without the blanks at its end, leaving the first `kept` bytes.
std::string_view TrimmedEnd(std::string_view text, size_t kept) {
  size_t end = text.size();
  while (end > kept && IsBlankByte(text[end - 1])) --end;
  return text.substr(0, end);
}

// Appends the text with each "|" as "｜"; true when it held any.
bool AppendReplacingBars(std::string& out, std::string_view text) {
  size_t bar = text.find('|');
  if (bar == std::string_view::npos) {
    out += text;
    return false;
  }
  do {
    out += text.substr(0, bar);
    out += kFullWidthBar;
    text.remove_prefix(bar + 1);
  } while ((bar = text.find('|')) != std::string_view::npos);
  out += text;
  return true;
}

// Writes each "|" of the text from `from` on as "｜"; true when there was any.
bool ReplaceBarsFrom(std::string& text, size_t from) {
  const size_t bar = text.find('|', from);
  if (bar == std::string::npos) return false;
  const std::string tail = text.substr(bar);
  text.resize(bar);
  return AppendReplacingBars(text, tail);
}

// The day of an export's "<!-- done 2026-03-01 -->".
std::optional<Day> DoneDayOf(std::string_view html) {
  if (!html.starts_with(kDoneMark) || !html.ends_with("-->")) return std::nullopt;
  html.remove_prefix(kDoneMark.size());
  html.remove_suffix(3);
  while (!html.empty() && IsBlankByte(html.back())) html.remove_suffix(1);
  return ParseIsoDate(html);
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {
    // Where each line starts, and whether it holds more than blanks.
    size_t nonBlankLines = 0;
    for (size_t start = 0;;) {
      const size_t end = LineEndAt(text, start);
      size_t at = start;
      while (at < end && IsBlankByte(text[at])) ++at;
      nonBlank_.push_back(at < end);
      nonBlankLines += at < end;
      if (end == text.size()) break;
      start = end + 1;
      lineStarts_.push_back(static_cast<std::uint32_t>(start));
    }
    // At most one item starts on a line; growing the list item by item would copy it again and again.
    items_.reserve(nonBlankLines);
    // The items' texts are the file's text at most, less their marks, but for character references.
    itemTexts_.reserve(text.size());
  }

  bool Parse() {
    MD_PARSER parser{};
    parser.flags = MD_FLAG_TASKLISTS | MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH |
                   MD_FLAG_PERMISSIVEURLAUTOLINKS | MD_FLAG_PERMISSIVEWWWAUTOLINKS;
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
      return static_cast<Reader*>(self)->EnterBlock(type, detail);
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void*, void* self) {
      return static_cast<Reader*>(self)->LeaveBlock(type);
    };
    parser.enter_span = [](MD_SPANTYPE type, void* detail, void* self) {
      return static_cast<Reader*>(self)->EnterSpan(type, detail);
    };
    parser.leave_span = [](MD_SPANTYPE, void*, void*) { return 0; };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* self) {
      return static_cast<Reader*>(self)->Text(type, std::string_view(text, size));
    };
    return md_parse(text_.data(), static_cast<MD_SIZE>(text_.size()), &parser, this) == 0;
  }

  MarkdownPlan Result();

 private:
  int EnterBlock(MD_BLOCKTYPE type, void* detail) {
    if (type == MD_BLOCK_LI) {
      const auto* li = static_cast<const MD_BLOCK_LI_DETAIL*>(detail);
      Item& item = items_.emplace_back();
      item.task = li->is_task != 0;
      item.done = item.task && li->task_mark != ' ';
      item.heading = static_cast<int>(headings_.size()) - 1;
      item.quoted = quotes_ > 0;
      itemTexts_ += '|';  // a byte before its text, where the lesson list has its "|"
      item.textBegin = item.textEnd = static_cast<std::uint32_t>(itemTexts_.size());
      if (item.task) item.AddLine(LineOf(li->task_mark_offset));
      openItems_.push_back(items_.size() - 1);
    } else if (type == MD_BLOCK_H) {
      headings_.push_back({{}, static_cast<const MD_BLOCK_H_DETAIL*>(detail)->level});
    } else if (type == MD_BLOCK_QUOTE) {
      ++quotes_;
    }
    blocks_.push_back(type);
    return 0;
  }

  int LeaveBlock(MD_BLOCKTYPE type) {
    blocks_.pop_back();
    if (type == MD_BLOCK_LI) openItems_.pop_back();
    if (type == MD_BLOCK_QUOTE) --quotes_;
    if (type == MD_BLOCK_H) {
      std::string& title = headings_.back().title;
      title.resize(TrimmedEnd(title, 0).size());
    }
    return 0;
  }

  int EnterSpan(MD_SPANTYPE type, void* detail) {
    Item* item = TextItem();
    if (type == MD_SPAN_A && item && item->link < 0) {
      item->link = static_cast<int>(links_.size());
      links_.push_back(AttributeText(static_cast<const MD_SPAN_A_DETAIL*>(detail)->href));
    }
    return 0;
  }

  int Text(MD_TEXTTYPE type, std::string_view text) {
    if (Item* item = TextItem()) {
      if (IsInText(text.data())) item->AddLine(LineOf(static_cast<size_t>(text.data() - text_.data())));
      if (type == MD_TEXT_HTML) {
        if (!item->doneOn) item->doneOn = DoneDayOf(text);
        return 0;
      }
      std::string& out = TextToExtend(*item);
      const size_t start = item->ownText < 0 ? item->textBegin : 0;
      const size_t from = out.size();
      const bool reference = AppendPiece(out, start, type, text);
      if (ReplaceBarsFrom(out, from)) item->barred = true;
      if (reference) item->keptLength = static_cast<std::uint32_t>(out.size() - start);
      if (item->ownText < 0) item->textEnd = static_cast<std::uint32_t>(out.size());
    } else if (!blocks_.empty() && blocks_.back() == MD_BLOCK_H) {
      if (IsInText(text.data()))
        nonBlank_[static_cast<size_t>(LineOf(static_cast<size_t>(text.data() - text_.data())))] = false;
      std::string& title = headings_.back().title;
      const size_t from = title.size();
      AppendPiece(title, 0, type, text);
      ReplaceBarsFrom(title, from);
    }
    return 0;
  }

  // The item whose own text is being read: text straight in a list item or in a paragraph of one, not in
  // a table, code block or quote within it.
  Item* TextItem() {
    if (openItems_.empty() || blocks_.empty()) return nullptr;
    const size_t depth = blocks_.size();
    if (blocks_[depth - 1] == MD_BLOCK_LI ||
        (blocks_[depth - 1] == MD_BLOCK_P && depth >= 2 && blocks_[depth - 2] == MD_BLOCK_LI))
      return &items_[openItems_.back()];
    return nullptr;
  }

  // Where the item's next piece of text goes: the end of the buffer, where its text is unless the text of
  // an item nested in it came after (text after a nested list); then the item's text becomes its own, so
  // that no text is copied twice.
  std::string& TextToExtend(Item& item) {
    if (item.ownText >= 0) return ownTexts_[static_cast<size_t>(item.ownText)];
    if (item.textEnd == itemTexts_.size()) return itemTexts_;
    if (item.textBegin == item.textEnd) {
      itemTexts_ += '|';
      item.textBegin = item.textEnd = static_cast<std::uint32_t>(itemTexts_.size());
      return itemTexts_;
    }
    item.ownText = static_cast<int>(ownTexts_.size());
    return ownTexts_.emplace_back(itemTexts_, item.textBegin, item.textEnd - item.textBegin);
  }

  std::string_view ItemText(const Item& item) const {
    if (item.ownText >= 0) return ownTexts_[static_cast<size_t>(item.ownText)];
    return std::string_view(itemTexts_).substr(item.textBegin, item.textEnd - item.textBegin);
  }

  // True when the items' texts stand in the buffer in the items' order, each after a byte of its own: then
  // the lesson list is made in the buffer itself, each lesson moved forward over what is no lesson.
  bool LaidOutInOrder() const {
    size_t end = 0;
    for (const Item& item : items_) {
      if (item.ownText >= 0 || item.textBegin <= end) return false;
      end = item.textEnd;
    }
    return true;
  }

  bool IsInText(const char* at) const { return at >= text_.data() && at < text_.data() + text_.size(); }

  // The line an offset is on. Texts come in reading order but for a few, mostly a line or two after the
  // one asked for before, so the search starts there.
  int LineOf(size_t offset) {
    const auto begin = lineStarts_.begin();
    const auto end = lineStarts_.end();
    auto at = begin;
    if (lastLine_ > 0 && lineStarts_[static_cast<size_t>(lastLine_) - 1] <= offset) at += lastLine_;
    for (int step = 0; step < 4 && at != end && *at <= offset; ++step) ++at;
    if (at != end && *at <= offset) at = std::upper_bound(at, end, offset);
    lastLine_ = static_cast<int>(at - begin);
    return lastLine_;
  }

  // The lines that are not blank and hold no lesson nor heading, once the lessons' lines are taken out.
  int LinesPassedOver() const {
    return static_cast<int>(std::count(nonBlank_.begin(), nonBlank_.end(), true));
  }
  void TakeLines(const Item& item) {
    for (int line = item.firstLine; line >= 0 && line <= item.lastLine; ++line)
      nonBlank_[static_cast<size_t>(line)] = false;
  }

  std::string_view text_;
  std::vector<std::uint32_t> lineStarts_;  // where each line after the first begins
  int lastLine_ = 0;                       // the line found last
  std::vector<MD_BLOCKTYPE> blocks_;
  int quotes_ = 0;  // block quotes open
  std::vector<size_t> openItems_;
  std::vector<Item> items_;
  std::string itemTexts_;              // the items' texts, one after the other
  std::vector<std::string> ownTexts_;  // the texts of items whose pieces another item's text came between
  std::vector<std::string> links_;     // the items' first link targets
  struct Heading {
    std::string title;
    unsigned level = 1;
  };
  std::vector<Heading> headings_;
  // By line: not blank, and neither a lesson's nor a heading's (read as chapters or the title).
  std::vector<bool> nonBlank_;
};

MarkdownPlan Reader::Result() {
  MarkdownPlan plan;
  const bool anyTask =
      std::any_of(items_.begin(), items_.end(), [](const Item& item) { return item.task && !item.quoted; });
  const auto isLesson = [&](const Item& item) { return !item.quoted && (item.task || !anyTask); };
  plan.kind = anyTask                                               ? MarkdownLessons::TaskItems
              : std::any_of(items_.begin(), items_.end(), isLesson) ? MarkdownLessons::ListItems
                                                                    : MarkdownLessons::PlainLines;
  if (plan.kind == MarkdownLessons::PlainLines) {
    // Headings alone are a plan without lessons, as an export of one writes it.
    if (!headings_.empty() && LinesPassedOver() == 0) plan.kind = MarkdownLessons::TaskItems;
    return plan;
  }
  // The plan's title is no chapter: the first heading when every lesson stands below it and no other
  // heading is of its level or above, as "# 数据结构" over "## 第一章"; so is a single heading over
  // every lesson.
  const bool titled = !headings_.empty() && std::none_of(items_.begin(), items_.end(), [&](const Item& item) {
    return item.heading < 0 && isLesson(item);
  }) && std::all_of(headings_.begin() + 1, headings_.end(), [&](const Heading& heading) {
    return heading.level > headings_.front().level;
  });
  int lastHeading = titled ? 0 : -1;
  const bool anyDay = std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
    return isLesson(item) && item.done && item.doneOn;
  });
  const bool inPlace = LaidOutInOrder();
  std::string copied;
  if (!inPlace) copied.reserve(itemTexts_.size());
  size_t listEnd = 0;
  plan.ticked.reserve(items_.size());
  if (anyDay) plan.doneOn.reserve(items_.size());
  for (Item& item : items_) {
    if (!isLesson(item)) continue;
    const int lesson = plan.lessons++;
    const std::string_view text = TrimmedEnd(ItemText(item), item.keptLength);
    if (inPlace) {
      if (lesson > 0) itemTexts_[listEnd++] = '|';
      std::memmove(itemTexts_.data() + listEnd, text.data(), text.size());
      listEnd += text.size();
    } else {
      if (lesson > 0) copied += '|';
      copied += text;
    }
    if (item.barred) ++plan.barsReplaced;
    plan.ticked.push_back(item.done);
    if (anyDay) plan.doneOn.push_back(item.done ? item.doneOn : std::nullopt);
    if (item.link >= 0) plan.links.push_back({lesson, std::move(links_[static_cast<size_t>(item.link)])});
    if (item.heading >= 0 && item.heading != lastHeading) {
      lastHeading = item.heading;
      plan.chapters.push_back({lesson, std::move(headings_[static_cast<size_t>(item.heading)].title)});
    }
    TakeLines(item);
  }
  if (inPlace) {
    itemTexts_.resize(listEnd);
    plan.lessonList = std::move(itemTexts_);
  } else {
    plan.lessonList = std::move(copied);
  }
  if (plan.chapters.size() == 1 && plan.chapters.front().firstLesson == 0) plan.chapters.clear();
  plan.linesPassedOver = LinesPassedOver();
  return plan;
}

}  // namespace

MarkdownPlan ReadMarkdownPlan(std::string_view utf8) {
  Reader reader(utf8);
  if (!reader.Parse()) return {};
  return reader.Result();
}

bool IsMarkdownName(std::string_view fileName) {
  if (fileName.size() < 3) return false;
  const std::string_view tail = fileName.substr(fileName.size() - 3);
  return tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 'm' &&
         std::tolower(static_cast<unsigned char>(tail[2])) == 'd';
}

}  // namespace quorlin
