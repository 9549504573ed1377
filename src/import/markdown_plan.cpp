#include "import/markdown_plan.h"

#include <md4c.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace quorlin {
namespace {

constexpr std::string_view kFullWidthBar = "\xEF\xBD\x9C";  // ｜ U+FF5C
constexpr std::string_view kDoneMark = "<!-- done ";

// A list item as read: its text, where its lines are and what it belongs to.
struct Item {
  bool task = false;
  bool done = false;
  bool quoted = false;  // in a block quote, which holds no lessons
  int heading = -1;     // the heading above it, or -1
  std::string text;
  size_t keptEnd = 0;  // the text up to here came from a character reference and is not trimmed
  std::optional<std::string> link;
  std::optional<Day> doneOn;
  // The first and last line (from 0) its own text or its box stands on, or -1.
  int firstLine = -1;
  int lastLine = -1;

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
    bool blank = true;
    for (size_t at = 0; at < text.size(); ++at) {
      const char c = text[at];
      if (c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
        lineStarts_.push_back(at + 1);
        nonBlank_.push_back(!blank);
        blank = true;
      } else if (blank && !IsBlankByte(c)) {
        blank = false;
      }
    }
    nonBlank_.push_back(!blank);
    // At most one item starts on a line; growing the list item by item would copy it again and again.
    items_.reserve(std::count(nonBlank_.begin(), nonBlank_.end(), true));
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
      Item item;
      item.task = li->is_task != 0;
      item.done = item.task && li->task_mark != ' ';
      item.heading = static_cast<int>(headings_.size()) - 1;
      item.quoted = std::find(blocks_.begin(), blocks_.end(), MD_BLOCK_QUOTE) != blocks_.end();
      if (item.task) item.AddLine(LineOf(li->task_mark_offset));
      openItems_.push_back(items_.size());
      items_.push_back(std::move(item));
    } else if (type == MD_BLOCK_H) {
      headings_.push_back({{}, static_cast<const MD_BLOCK_H_DETAIL*>(detail)->level});
    }
    blocks_.push_back(type);
    return 0;
  }

  int LeaveBlock(MD_BLOCKTYPE type) {
    blocks_.pop_back();
    if (type == MD_BLOCK_LI) openItems_.pop_back();
    if (type == MD_BLOCK_H) headings_.back().title = Trimmed(std::move(headings_.back().title), 0);
    return 0;
  }

  int EnterSpan(MD_SPANTYPE type, void* detail) {
    Item* item = TextItem();
    if (type == MD_SPAN_A && item && !item->link)
      item->link = AttributeText(static_cast<const MD_SPAN_A_DETAIL*>(detail)->href);
    return 0;
  }

  int Text(MD_TEXTTYPE type, std::string_view text) {
    std::string* out = nullptr;
    Item* item = TextItem();
    if (item) {
      out = &item->text;
    } else if (!blocks_.empty() && blocks_.back() == MD_BLOCK_H) {
      out = &headings_.back().title;
      if (IsInText(text.data()))
        nonBlank_[static_cast<size_t>(LineOf(static_cast<size_t>(text.data() - text_.data())))] = false;
    } else {
      return 0;
    }
    if (item && IsInText(text.data())) item->AddLine(LineOf(static_cast<size_t>(text.data() - text_.data())));
    switch (type) {
      case MD_TEXT_NORMAL:
      case MD_TEXT_CODE:
        // Blanks before the text are dropped; those after it when the item ends.
        if (out->empty()) {
          while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
        }
        {
          const size_t from = out->size();
          out->append(text);
          // Line breaks and tabs inside a text are blanks of the lesson's one line.
          for (auto at = out->begin() + static_cast<std::ptrdiff_t>(from); at != out->end(); ++at) {
            if (*at == '\n' || *at == '\r' || *at == '\t') *at = ' ';
          }
        }
        break;
      case MD_TEXT_ENTITY:
        AppendEntity(*out, text);
        if (item) item->keptEnd = out->size();
        break;
      case MD_TEXT_BR:
      case MD_TEXT_SOFTBR:
        if (!out->empty()) *out += ' ';
        break;
      case MD_TEXT_HTML:
        if (item && !item->doneOn) item->doneOn = DoneDayOf(text);
        break;
      default:
        break;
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

  bool IsInText(const char* at) const { return at >= text_.data() && at < text_.data() + text_.size(); }

  int LineOf(size_t offset) const {
    return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) -
                            lineStarts_.begin());
  }

  static std::string Trimmed(std::string text, size_t keptEnd) {
    size_t end = text.size();
    while (end > keptEnd && IsBlankByte(text[end - 1])) --end;
    text.resize(end);
    return text;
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
  std::vector<size_t> lineStarts_;  // where each line after the first begins
  std::vector<MD_BLOCKTYPE> blocks_;
  std::vector<size_t> openItems_;
  std::vector<Item> items_;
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
  bool anyDay = false;
  for (Item& item : items_) {
    if (!isLesson(item)) continue;
    const int lesson = plan.lessons++;
    std::string text = Trimmed(std::move(item.text), item.keptEnd);
    if (text.find('|') != std::string::npos) {
      ++plan.barsReplaced;
      std::string replaced;
      for (char c : text) c == '|' ? replaced += kFullWidthBar : replaced += c;
      text = std::move(replaced);
    }
    if (lesson > 0) plan.lessonList += '|';
    plan.lessonList += text;
    plan.ticked.push_back(item.done);
    plan.doneOn.push_back(item.done ? item.doneOn : std::nullopt);
    anyDay = anyDay || plan.doneOn.back();
    if (item.link) plan.links.push_back({lesson, std::move(*item.link)});
    if (item.heading >= 0 && item.heading != lastHeading) {
      lastHeading = item.heading;
      std::string title = std::move(headings_[static_cast<size_t>(item.heading)].title);
      std::string replaced;
      for (char c : title) c == '|' ? replaced += kFullWidthBar : replaced += c;
      plan.chapters.push_back({lesson, std::move(replaced)});
    }
    TakeLines(item);
  }
  if (!anyDay) plan.doneOn.clear();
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
