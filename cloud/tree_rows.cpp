#include "cloud/tree_rows.h"

namespace cloud {
namespace {

// Every node kept whole lies this many keys deep.
constexpr size_t kWholeDepth = 3;

bool KeptWhole(std::string_view top, std::string_view middle, std::string_view bottom) {
  return (top == "Leaderboards" && (bottom == "m" || bottom == "t")) || (top == "Weekly" && middle == "Leaderboards");
}

// Whether the node at a path kWholeDepth keys deep is kept whole.
bool KeptWhole(std::string_view path) {
  const size_t first = path.find('/');
  const size_t second = path.find('/', first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return false;
  return KeptWhole(path.substr(0, first), path.substr(first + 1, second - first - 1), path.substr(second + 1));
}

// Whether the node lies inside a node kept whole, below it.
bool InsideWholeNode(const std::vector<std::string>& keys) {
  return keys.size() > kWholeDepth && KeptWhole(keys[0], keys[1], keys[2]);
}

std::vector<std::string> WholeNodeAbove(const std::vector<std::string>& keys) {
  return {keys.begin(), keys.begin() + kWholeDepth};
}

bool InNode(std::string_view row, const std::string& path) {
  if (path.empty()) return true;
  return row.size() == path.size() || (row.size() > path.size() && row[path.size()] == '/');
}

// The rows of a value written at path, `depth` keys deep.
void AddLeaves(std::string& path, size_t depth, const Value& value, LeafChanges& changes) {
  if (value.is_object() && !(depth == kWholeDepth && KeptWhole(path))) {
    const size_t length = path.size();
    for (const auto& [key, child] : value.items()) {
      if (!path.empty()) path += '/';
      path += key;
      AddLeaves(path, depth + 1, child, changes);
      path.resize(length);
    }
    return;
  }
  if (value.is_object()) {
    changes.setWholeNodes.push_back(WholeNodeRowOf(path, value));
  } else {
    changes.setLeaves.push_back({path, value});
  }
}

// A node kept whole is written again without comparing, its one row replaced.
void RewriteWhole(const std::string& path, const Value& after, const std::string* afterText, LeafChanges& changes) {
  if (!after.is_object()) {
    changes.removedNodes.push_back(path);
    changes.setLeaves.push_back({path, after});
  } else {
    changes.setWholeNodes.push_back(afterText ? WholeNodeRow{path, *afterText} : WholeNodeRowOf(path, after));
  }
}

// afterText, where given, is the dump of after.
void Rewrite(std::string& path, size_t depth, const Value& before, const Value& after, LeafChanges& changes,
             const std::string* afterText = nullptr) {
  if (depth == kWholeDepth && KeptWhole(path)) {
    RewriteWhole(path, after, afterText, changes);
    return;
  }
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
        AddLeaves(child(key), depth + 1, value, changes);
      } else {
        Rewrite(child(key), depth + 1, *old, value, changes);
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
  AddLeaves(path, depth, after, changes);
}

}  // namespace

Value ReadNode(StoreConnection& db, const std::vector<std::string>& keys) {
  if (InsideWholeNode(keys)) {
    const Value whole = ReadNode(db, WholeNodeAbove(keys));
    const Value* inside = FindChild(whole, keys, kWholeDepth);
    return inside ? *inside : Value();
  }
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
  if (InsideWholeNode(keys)) {
    const std::vector<std::string> wholeKeys = WholeNodeAbove(keys);
    Value whole = ReadNode(db, wholeKeys);
    SetChild(whole, keys, kWholeDepth, value);
    WriteNode(db, wholeKeys, whole);
    return;
  }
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
  if (!value.is_null()) AddLeaves(path, keys.size(), value, changes);
  db.ChangeLeaves(changes);
}

void RewriteNode(StoreConnection& db, const std::vector<std::string>& keys, const Value& before,
                 const Value& after, const std::string* afterText) {
  // An absent node may lie under a leaf, which WriteNode moves out of the way; a node inside one
  // kept whole is written with the rest of it.
  if (before.is_null() || after.is_null() || InsideWholeNode(keys)) {
    WriteNode(db, keys, after);
    return;
  }
  std::string path = JoinPath(keys);
  LeafChanges changes;
  Rewrite(path, keys.size(), before, after, changes, afterText);
  if (!changes.removedNodes.empty() || !changes.setLeaves.empty() || !changes.setWholeNodes.empty()) {
    db.ChangeLeaves(changes);
  }
}

}  // namespace cloud
