#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace cloud {

// A secret kept in a file that only its owner may read (mode 0600): made from 32 random bytes,
// written as hex, at the first start; read back afterwards. A file that others may read is
// narrowed to 0600 first. nullopt with *error when it cannot be made or read.
std::optional<std::string> LoadOrCreateSecret(const std::filesystem::path& file, std::string* error);

}  // namespace cloud
