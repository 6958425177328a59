#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cloud/tree_store.h"

namespace cloud {

// Copies a store whole into another that holds nothing yet, in one transaction: every leaf of
// the tree, the accounts, the refresh tokens and the given secrets (name, value). Then reads
// the copy back and compares it with the original. A line that tells what was copied, or
// nullopt with *error (the copy then holds nothing of it, unless only the check failed).
std::optional<std::string> CopyStore(TreeStore& from, TreeStore& to,
                                     const std::vector<std::pair<std::string, std::string>>& secrets,
                                     std::string* error);

// `lumevard-cloud migrate`: copies the embedded store of a data folder and its secrets into the
// PostgreSQL database at `to` (see CopyStore). The line that tells what was copied where, or
// nullopt with *error.
std::optional<std::string> MigrateDataFolder(const std::filesystem::path& from, const std::string& to,
                                             TreeStore::Log log, std::string* error);

}  // namespace cloud
