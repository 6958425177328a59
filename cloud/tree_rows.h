#pragma once
#include <string>
#include <vector>

#include "cloud/store_connection.h"
#include "cloud/tree_value.h"

namespace cloud {

// The tree in a store: one row per leaf, keyed by its path ("Users/u1/j"), so that a node is the
// range of rows under its path. Objects exist through their leaves only. The nodes the game reads
// and writes whole, which many players race for, are each kept in one row instead: the level
// boards (Leaderboards/<level>/m and /t) and the weeks' boards (Weekly/Leaderboards/<week>).
// Rows a store wrote before, leaf by leaf under such a node, read the same and give way to one
// row at the node's next write.

// The node's value in stored form (null when absent).
Value ReadNode(StoreConnection& db, const std::vector<std::string>& keys);

// Replaces the node by a value in stored form (null deletes it). A leaf above it gives way.
void WriteNode(StoreConnection& db, const std::vector<std::string>& keys, const Value& value);

// The same as WriteNode for a node whose stored value is known to be `before`: only the rows
// that differ are touched. afterText, when given, is the dump of after, made beforehand.
void RewriteNode(StoreConnection& db, const std::vector<std::string>& keys, const Value& before,
                 const Value& after, const std::string* afterText = nullptr);

}  // namespace cloud
