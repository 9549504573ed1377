#pragma once

#include <filesystem>

namespace quorlin {

// The hidden names of the temporary files that replace a file: "." name "." process "." counter ".tmp",
// beside the file, so that a rename over it stays within one folder.
std::filesystem::path::string_type TemporaryPrefixFor(const std::filesystem::path& path);
bool IsTemporaryNameOf(const std::filesystem::path& name, const std::filesystem::path& path);
// A name that no other writer uses: this process's id and a counter of its own.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// This process's id, as the system numbers it.
unsigned long CurrentProcessId();

}  // namespace quorlin
