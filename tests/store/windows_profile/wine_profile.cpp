/*
 * Turns profile calls into lines of a command file for a Windows probe program, runs the probe
 * once under Wine and reads back its answers. Each call method hex-encodes its arguments with
 * Field and appends a line through Add. The index Add returns is the call's position in both the
 * command file and results_. Run writes all collected lines, starts Wine through the shell with
 * every output sent to files, and requires "acp 936" first. It then parses one "number xhex" line
 * per command. No results, a refused command or a count mismatch each fail the run and set error_.
 * Result indices are valid only after a Run that returned true.
 */
#include "wine_profile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_folder.h"

namespace quorlin::testing {
namespace {

// Wine shows the whole Linux file system as drive Z:.
std::string WindowsPath(const std::filesystem::path& path) {
  // absolute() resolves a relative path against the current folder first; "/tmp/a" becomes
  // "Z:\tmp\a".
  std::string windows = "Z:" + std::filesystem::absolute(path).string();
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

// An argument of the probe's command file: "x" and the hex of its bytes.
std::string Field(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // The leading space separates fields, so callers append fields directly after the command word;
  // an empty argument becomes " x", which the probe reads as empty.
  std::string field = " x";
  for (unsigned char c : bytes) {
    field += kDigits[c >> 4];
    field += kDigits[c & 15];
  }
  return field;
}

std::string FromHex(std::string_view hex) {
  std::string bytes;
  // A trailing odd digit is dropped; std::stoi throws on a pair that does not start with a hex
  // digit.
  for (size_t at = 0; at + 1 < hex.size(); at += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
  }
  return bytes;
}

std::string ShellQuoted(std::string_view text) {
  // Inside single quotes the shell expands nothing; an embedded quote closes the string, adds an
  // escaped quote and reopens it, so it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

size_t WineProfileBatch::Add(std::string line) {
  commands_.push_back(std::move(line));
  return commands_.size() - 1;
}

size_t WineProfileBatch::Names(const std::filesystem::path& file) {
  return Add("names" + Field(WindowsPath(file)));
}

size_t WineProfileBatch::Get(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, size_t bufferSize) {
  std::string line = "get" + Field(WindowsPath(file)) + Field(section) + Field(key);
  // With 0 the field is left off and the probe uses its own large buffer; a given size travels as
  // decimal text, hex-encoded like any other field.
  if (bufferSize != 0) line += Field(std::to_string(bufferSize));
  return Add(line);
}

size_t WineProfileBatch::Keys(const std::filesystem::path& file, std::string_view section) {
  return Add("keys" + Field(WindowsPath(file)) + Field(section));
}

size_t WineProfileBatch::Section(const std::filesystem::path& file, std::string_view section) {
  return Add("section" + Field(WindowsPath(file)) + Field(section));
}

size_t WineProfileBatch::Set(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view value) {
  return Add("set" + Field(WindowsPath(file)) + Field(section) + Field(key) + Field(value));
}

bool WineProfileBatch::Run() {
  // Clearing first means a failed run leaves no stale results; commands_ is kept, so a second Run
  // repeats every call.
  results_.clear();
  error_.clear();
  TempFolder work;
  {
    // The inner scope closes the stream, so the file is complete before Wine reads it.
    std::ofstream commands(work / "commands", std::ios::binary);
    for (const std::string& line : commands_) commands << line << '\n';
  }
  // Wine's own processes outlive the probe and would hold a pipe open, so everything goes to files.
  const std::string command = "env WINEPREFIX=" + ShellQuoted(QUORLIN_WINE_PREFIX) +
                              " WINEDEBUG=-all LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 " +
                              ShellQuoted(QUORLIN_WINE64) + " " + ShellQuoted(QUORLIN_PROFILE_PROBE) + " " +
                              ShellQuoted(WindowsPath(work / "commands")) + " " +
                              ShellQuoted(WindowsPath(work / "results")) + " >" +
                              ShellQuoted((work / "wine.log").string()) + " 2>&1 </dev/null";
  // The exit status only goes into the error message; success is judged from the results file
  // alone.
  const int status = std::system(command.c_str());
  std::ifstream results(work / "results", std::ios::binary);
  std::string line;
  if (!std::getline(results, line)) {
    error_ = "the profile probe wrote no results (exit status " + std::to_string(status) + "); Wine said:\n" +
             ReadBytes(work / "wine.log");
    return false;
  }
  // The probe writes the code page before any result; under another code page the GBK bytes would
  // be converted differently, so no result is kept.
  if (line != "acp 936") {
    error_ = "Wine ran with " + line +
             " instead of code page 936: the zh_CN.UTF-8 locale is missing (scripts/install-deps.sh test "
             "makes it)";
    return false;
  }
  while (std::getline(results, line)) {
    std::istringstream fields(line);
    ProfileCall call;
    std::string hex;
    // A "bad command" line from the probe fails the number read, so it ends the run here.
    if (!(fields >> call.returned >> hex) || hex.empty() || hex[0] != 'x') {
      error_ = "the profile probe refused a command: " + line;
      return false;
    }
    call.bytes = FromHex(std::string_view(hex).substr(1));
    results_.push_back(std::move(call));
  }
  // This also catches a probe that stopped partway through the commands.
  if (results_.size() != commands_.size()) {
    error_ = "the profile probe answered " + std::to_string(results_.size()) + " of " +
             std::to_string(commands_.size()) + " commands";
    return false;
  }
  return true;
}

// Stops at the first empty entry, so "a\0b\0\0" gives {"a", "b"}. A list with no final zero still
// yields its last entry through the npos branch. An empty view gives no entries.
std::vector<Text> SplitZeroList(std::string_view list) {
  std::vector<Text> entries;
  for (size_t at = 0; at < list.size() && list[at] != '\0';) {
    const size_t end = list.find('\0', at);
    entries.emplace_back(list.substr(at, end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return entries;
}

}  // namespace quorlin::testing
