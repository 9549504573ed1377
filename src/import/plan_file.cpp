#include "import/plan_file.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "import/lesson_list.h"
#include "import/markdown_plan.h"
#include "import/pattern_matcher.h"
#include "store/text/text_encoding.h"

namespace quorlin {
namespace {

// A plan is a list of lesson titles; anything this large is not one, and reading it whole would only
// exhaust memory.
constexpr std::uintmax_t kMaxPlanBytes = 64u * 1024 * 1024;

ImportStatus ReadPlanBytes(const std::filesystem::path& path, std::string& bytes) {
  std::error_code error;
  // Only regular files: a directory would read as empty and a pipe could block the window.
  if (!std::filesystem::is_regular_file(path, error)) return ImportStatus::Unreadable;
  std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return ImportStatus::Unreadable;
  if (size > kMaxPlanBytes) return ImportStatus::TooLarge;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ImportStatus::Unreadable;
  bytes.resize(static_cast<size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  // The file may have grown since its size was taken.
  char chunk[64 * 1024];
  while (in && bytes.size() <= kMaxPlanBytes) {
    in.read(chunk, sizeof chunk);
    bytes.append(chunk, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) return ImportStatus::Unreadable;
  if (bytes.size() > kMaxPlanBytes) return ImportStatus::TooLarge;
  return ImportStatus::Read;
}

// Reads the plan in pieces, each converted as it comes, so that the file is never held whole next to its
// lessons. No lessons (and Read) when the plan needs the whole file: then nothing was added to `notes`.
ImportStatus StreamPlanLessons(const std::filesystem::path& path, std::optional<Text>& lessons,
                               PlanNotes& notes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return ImportStatus::Unreadable;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return ImportStatus::Unreadable;
  if (size > kMaxPlanBytes) return ImportStatus::TooLarge;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ImportStatus::Unreadable;
  StreamedLessonList stream(static_cast<size_t>(size));
  constexpr size_t kPieceBytes = 256 * 1024;
  const auto piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
  std::uintmax_t total = 0;
  while (in) {
    in.read(piece.get(), kPieceBytes);
    const auto got = static_cast<size_t>(in.gcount());
    // The file may have grown since its size was taken.
    total += got;
    if (total > kMaxPlanBytes) return ImportStatus::TooLarge;
    if (!stream.Add(std::string_view(piece.get(), got))) return ImportStatus::Read;
  }
  if (in.bad()) return ImportStatus::Unreadable;
  lessons = stream.Finish(&notes);
  return ImportStatus::Read;
}

// The file's name as the store's text, adding the characters it cannot keep to `unkept`. The name alone
// is enough for the task name, which never reaches past a separator. A name that is not UTF-8 was most
// likely given in GBK already and is kept as it is.
Text FileNameToText(const std::filesystem::path& path, std::u32string& unkept) {
  std::u8string name = path.filename().u8string();
  std::string_view bytes(reinterpret_cast<const char*>(name.data()), name.size());
  if (std::optional<std::u16string> units = DecodeStrictUtf8(bytes))
    return EncodeFromUtf16(*units, kTextCodePage, &unkept);
  return Text(bytes);
}

// An address as the store keeps it: one line of ASCII without "|", every other byte %-escaped.
Text StoredAddress(std::string_view address) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  Text stored;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || c == '|' || c == '<' || c == '>' || c == '"') {
      stored += '%';
      stored += kHex[byte >> 4];
      stored += kHex[byte & 0xF];
    } else {
      stored += c;
    }
  }
  return stored;
}

// Reads a .md plan's lessons, ticks, chapters and links into `outcome`. False when the file has no list
// items and is to be read as plain lines.
bool ReadMarkdown(std::string_view bytes, ImportOutcome& outcome, PlanNotes& notes) {
  std::string converted;
  MarkdownPlan plan = ReadMarkdownPlan(PlanTextAsUtf8(bytes, converted, &notes));
  if (plan.kind == MarkdownLessons::PlainLines) {
    outcome.readAsPlainLines = true;
    return false;
  }
  // The reader's text is UTF-8 throughout.
  outcome.lessons = ConvertValidUtf8ToGbk(plan.lessonList, &notes.unkept).value_or(Text());
  outcome.ticked = std::move(plan.ticked);
  outcome.doneOn = std::move(plan.doneOn);
  for (const MarkdownChapter& chapter : plan.chapters) {
    outcome.outline.chapters.push_back(
        {chapter.firstLesson, ConvertValidUtf8ToGbk(chapter.title, &notes.unkept).value_or(Text())});
  }
  for (const MarkdownLink& link : plan.links)
    outcome.outline.links.push_back({link.lesson, StoredAddress(link.address)});
  outcome.linesPassedOver = plan.linesPassedOver;
  outcome.barsReplaced = plan.barsReplaced;
  return true;
}

}  // namespace

ImportOutcome ReadPlanFile(const std::filesystem::path& path) {
  ImportOutcome outcome;
  PlanNotes notes;
  // Named as the store keeps it, so that a re-import of "plan .txt" finds the "plan" listed at start-up.
  Text name(TrimBlanks(TaskNameFromPath(FileNameToText(path, notes.unkept))));
  std::optional<Text> lessons;
  if (IsMarkdownName(path.filename().string())) {
    std::string bytes;
    outcome.status = ReadPlanBytes(path, bytes);
    if (outcome.status == ImportStatus::Read && !ReadMarkdown(bytes, outcome, notes))
      lessons = LessonListFromPlan(bytes, &notes);
  } else {
    outcome.status = StreamPlanLessons(path, lessons, notes);
    if (outcome.status == ImportStatus::Read && !lessons) {
      std::string bytes;
      outcome.status = ReadPlanBytes(path, bytes);
      if (outcome.status == ImportStatus::Read) lessons = LessonListFromPlan(bytes, &notes);
    }
  }
  if (outcome.status != ImportStatus::Read) return outcome;
  outcome.name = std::move(name);
  if (lessons) outcome.lessons = std::move(*lessons);
  outcome.zeroByteAt = notes.zeroByteAt;
  outcome.lastCharacterCut = notes.lastCharacterCut;
  if (!notes.unkept.empty()) {
    outcome.status = ImportStatus::Unkeepable;
    outcome.unkept = std::move(notes.unkept);
    return outcome;
  }
  if (outcome.name.empty()) {
    outcome.status = ImportStatus::NoTaskName;
    return outcome;
  }
  return outcome;
}

}  // namespace quorlin
