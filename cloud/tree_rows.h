#pragma once
#include <string>
#include <vector>

#include "cloud/store_connection.h"
#include "cloud/tree_value.h"

namespace cloud {

// The tree in a store: one row per leaf, keyed by its path ("Users/u1/j"), so that a node is the
// range of rows under its path. Objects exist through their leaves only.

// The node's value in stored form (null when absent).
Value ReadNode(StoreConnection& db, const std::vector<std::string>& keys);

// Replaces the node by a value in stored form (null deletes it). A leaf above it gives way.
void WriteNode(StoreConnection& db, const std::vector<std::string>& keys, const Value& value);

// The same as WriteNode for a node whose stored value is known to be `before`: only the rows
// that differ are touched.
void RewriteNode(StoreConnection& db, const std::vector<std::string>& keys, const Value& before,
                 const Value& after);

}  // namespace cloud
