#pragma once
#include <memory>
#include <string>

#include "cloud/tree_store.h"

namespace cloud {

// The store in a PostgreSQL database that any number of services share: the tables are made
// where missing, every group's transaction takes the commit counter's row first, so that groups
// of all services commit one after another, and readers learn of every commit from the counter.
// nullptr with *error (which never holds the password).
std::unique_ptr<TreeStore> OpenPostgresStore(const std::string& address, TreeStore::Log log, std::string* error);

}  // namespace cloud
