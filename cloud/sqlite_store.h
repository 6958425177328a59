#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "cloud/tree_store.h"

namespace cloud {

// What opening does with a store file that fails its integrity check.
enum class IfDamaged {
  FAIL,        // report it: another process (the running service) may hold the file
  KEEP_ASIDE,  // rename it "<name>.damaged-<UTC date and time>", say so, start a fresh store
};

// The embedded store: one SQLite file in WAL mode whose commits only append to its log, and a
// checkpointer of its own that copies them into the file in the background, so that no commit
// waits for a checkpoint; between groups the writer starts a long log over. Opens (or creates) the file and its tables after a quick integrity
// check; nullptr with *error on failure. The log hears of a store kept aside.
std::unique_ptr<TreeStore> OpenSqliteStore(const std::filesystem::path& file, IfDamaged ifDamaged,
                                           TreeStore::Log log, std::string* error);

}  // namespace cloud
