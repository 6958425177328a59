#pragma once
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

// Replaces a file's content whole: writes a temporary beside it, syncs it, renames it over the
// file and syncs the folder. On failure the old file is untouched, false is returned and
// `error`, when given, tells why.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::error_code* error = nullptr);

}  // namespace engine
