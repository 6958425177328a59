#include "cloud/tree_rows.h"

namespace cloud {
namespace {

bool InNode(std::string_view row, const std::string& path) {
  if (path.empty()) return true;
  return row.size() == path.size() || (row.size() > path.size() && row[path.size()] == '/');
}

void AddLeaves(std::string& path, const Value& value, LeafChanges& changes) {
  if (value.is_object()) {
    const size_t length = path.size();
    for (const auto& [key, child] : value.items()) {
      if (!path.empty()) path += '/';
      path += key;
      AddLeaves(path, child, changes);
      path.resize(length);
    }
    return;
  }
  changes.setLeaves.push_back({path, value});
}

void Rewrite(std::string& path, const Value& before, const Value& after, LeafChanges& changes) {
  if (before == after) return;
  if (before.is_object() && after.is_object()) {
    const size_t length = path.size();
    auto child = [&](const std::string& key) -> std::string& {
      path.resize(length);
      if (!path.empty()) path += '/';
      path += key;
      return path;
    };
    for (const auto& [key, old] : before.items()) {
      if (!after.contains(key)) changes.removedNodes.push_back(child(key));
    }
    for (const auto& [key, value] : after.items()) {
      const auto old = before.find(key);
      if (old == before.end()) {
        AddLeaves(child(key), value, changes);
      } else {
        Rewrite(child(key), *old, value, changes);
      }
    }
    path.resize(length);
    return;
  }
  if (!before.is_object() && !after.is_object()) {
    changes.setLeaves.push_back({path, after});
    return;
  }
  changes.removedNodes.push_back(path);
  AddLeaves(path, after, changes);
}

}  // namespace

Value ReadNode(StoreConnection& db, const std::vector<std::string>& keys) {
  const std::string path = JoinPath(keys);
  Value node;
  std::optional<Value> leaf;  // the node itself is a leaf
  db.ScanLeaves(path, [&](std::string_view rowPath, Value value) {
    if (!InNode(rowPath, path)) return;
    if (rowPath.size() == path.size()) {
      leaf = std::move(value);
      return;
    }
    std::string_view rest = rowPath.substr(path.empty() ? 0 : path.size() + 1);
    Value* at = &node;
    for (size_t depth = keys.size() + 1;; ++depth) {
      // Only a store written before paths were bounded holds deeper rows: refuse to build them.
      if (depth > kMaxStoredDepth) {
        throw StoreError("a stored path deeper than " + std::to_string(kMaxStoredDepth) + " keys under \"" +
                         path + "\"");
      }
      const size_t slash = rest.find('/');
      if (!at->is_object()) *at = Value::object();
      Value& child = (*at)[std::string(rest.substr(0, slash))];
      if (slash == std::string_view::npos) {
        child = std::move(value);
        break;
      }
      at = &child;
      rest.remove_prefix(slash + 1);
    }
  });
  if (leaf) return std::move(*leaf);
  return node;
}

void WriteNode(StoreConnection& db, const std::vector<std::string>& keys, const Value& value) {
  std::string path = JoinPath(keys);
  LeafChanges changes;
  if (!value.is_null()) {
    std::string ancestor;
    for (size_t i = 0; i < keys.size(); ++i) {
      changes.removedRows.push_back(ancestor);
      if (!ancestor.empty()) ancestor += '/';
      ancestor += keys[i];
    }
  }
  changes.removedNodes.push_back(path);
  if (!value.is_null()) AddLeaves(path, value, changes);
  db.ChangeLeaves(changes);
}

void RewriteNode(StoreConnection& db, const std::vector<std::string>& keys, const Value& before,
                 const Value& after) {
  // An absent node may lie under a leaf, which WriteNode moves out of the way.
  if (before.is_null() || after.is_null()) {
    WriteNode(db, keys, after);
    return;
  }
  std::string path = JoinPath(keys);
  LeafChanges changes;
  Rewrite(path, before, after, changes);
  if (!changes.removedNodes.empty() || !changes.setLeaves.empty()) db.ChangeLeaves(changes);
}

}  // namespace cloud
