#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace lumevard {

// A file's whole text, or nothing when it cannot be opened or read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

}  // namespace lumevard
