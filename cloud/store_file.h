#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace cloud {

// The store file and its journal files hold password and token hashes and private records: they
// are made readable by their owner only, and those already there are narrowed to that. False
// with *error when the file cannot be made.
bool KeepStoreFilesPrivate(const std::filesystem::path& file, std::string* error);

// Renames a damaged SQLite store file and its journal files to "<name>.damaged-<UTC date and
// time>", under a name not taken yet (the cloud's store and the device's local one alike). The
// new path, or nullopt with *error.
std::optional<std::filesystem::path> MoveStoreAside(const std::filesystem::path& file, std::string* error);

}  // namespace cloud
