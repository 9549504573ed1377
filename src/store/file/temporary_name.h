#pragma once

#include <filesystem>
#include <optional>

namespace quorlin {

// The hidden names of the temporary files that replace a file: "." name "." process "." counter ".tmp",
// beside the file, so that a rename over it stays within one folder.
std::filesystem::path::string_type TemporaryPrefixFor(const std::filesystem::path& path);
bool IsTemporaryNameOf(const std::filesystem::path& name, const std::filesystem::path& path);
// The process that wrote a temporary file of this program, told by its name ("." name "." process "."
// counter ".tmp"); nothing for any other name.
std::optional<unsigned long> TemporaryWriterOf(const std::filesystem::path& name);
// A name that no other writer uses: this process's id and a counter of its own.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// This process's id, as the system numbers it.
unsigned long CurrentProcessId();
// True while a process of that id runs (or may run: when the system does not say, it is taken as running).
bool ProcessIsRunning(unsigned long id);

}  // namespace quorlin
