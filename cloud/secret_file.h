#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace cloud {

// A new secret: 32 random bytes as hex; empty when the system gave no randomness.
std::string MakeSecret();

// A secret kept in a file that only its owner may read (mode 0600): `made` is written there at
// the first start and read back afterwards. A file that others may read is narrowed to 0600
// first. nullopt with *error when it cannot be made or read.
std::optional<std::string> KeepSecretFile(const std::filesystem::path& file, const std::string& made,
                                          std::string* error);

// The secret of a file KeepSecretFile made; nullopt with *error.
std::optional<std::string> ReadSecret(const std::filesystem::path& file, std::string* error);

}  // namespace cloud
