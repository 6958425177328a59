#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Replaces a file's content whole: writes a temporary beside it, syncs it, renames it over the
// file and syncs the folder. On failure the old file is untouched and false is returned.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace engine
