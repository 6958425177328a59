#include "cloud/tree_rows.h"

#include <sqlite3.h>

namespace cloud {
namespace {

// Kinds of leaf rows.
enum : int64_t { KIND_BOOL = 1, KIND_INTEGER = 2, KIND_DOUBLE = 3, KIND_STRING = 4 };

// Rows of a node lie in [path, path + "0"): "0" follows "/" in byte order. The range also holds
// siblings such as "a!" for "a", which the readers skip.
std::string RangeEnd(const std::string& path) { return path + "0"; }

bool InNode(std::string_view row, const std::string& path) {
  if (path.empty()) return true;
  return row.size() == path.size() ||
         (row.size() > path.size() && row[path.size()] == '/');
}

Value LeafOf(const Statement& row) {
  switch (row.Int(1)) {
    case KIND_BOOL: return row.Int(2) != 0;
    case KIND_INTEGER: return row.Int(2);
    case KIND_DOUBLE: return row.Double(2);
    default: return std::string(row.Text(2));
  }
}

void BindLeaf(Statement& statement, const Value& value) {
  if (value.is_boolean()) {
    statement.Bind(2, int64_t{KIND_BOOL}).Bind(3, int64_t{value.get<bool>() ? 1 : 0});
  } else if (value.is_number_integer()) {
    statement.Bind(2, int64_t{KIND_INTEGER}).Bind(3, value.get<int64_t>());
  } else if (value.is_number_float()) {
    statement.Bind(2, int64_t{KIND_DOUBLE}).BindDouble(3, value.get<double>());
  } else {
    statement.Bind(2, int64_t{KIND_STRING}).Bind(3, value.get_ref<const std::string&>());
  }
}

void DeleteSubtree(SqliteConnection& db, const std::string& path) {
  if (path.empty()) {
    db.Prepare("DELETE FROM tree").Run();
    return;
  }
  Statement drop = db.Prepare("DELETE FROM tree WHERE path = ?1 OR (path >= ?2 AND path < ?3)");
  drop.Bind(1, path).Bind(2, path + "/").Bind(3, RangeEnd(path)).Run();
}

void InsertLeaves(SqliteConnection& db, std::string& path, const Value& value) {
  if (value.is_object()) {
    const size_t length = path.size();
    for (const auto& [key, child] : value.items()) {
      if (!path.empty()) path += '/';
      path += key;
      InsertLeaves(db, path, child);
      path.resize(length);
    }
    return;
  }
  Statement insert = db.Prepare("INSERT INTO tree(path, k, v) VALUES(?1, ?2, ?3)");
  insert.Bind(1, path);
  BindLeaf(insert, value);
  insert.Run();
}

}  // namespace

void CreateTreeTable(SqliteConnection& db) {
  db.Execute("CREATE TABLE IF NOT EXISTS tree(path TEXT PRIMARY KEY, k INTEGER NOT NULL, v) WITHOUT ROWID");
}

Value ReadNode(SqliteConnection& db, const std::vector<std::string>& keys) {
  const std::string path = JoinPath(keys);
  Value node;
  auto take = [&](Statement& rows) {
    while (rows.Step()) {
      const std::string_view rowPath = rows.Text(0);
      if (!InNode(rowPath, path)) continue;
      if (rowPath.size() == path.size()) return LeafOf(rows);  // the node is a leaf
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
          child = LeafOf(rows);
          break;
        }
        at = &child;
        rest.remove_prefix(slash + 1);
      }
    }
    return std::move(node);
  };
  if (path.empty()) {
    Statement rows = db.Prepare("SELECT path, k, v FROM tree");
    return take(rows);
  }
  Statement rows = db.Prepare("SELECT path, k, v FROM tree WHERE path >= ?1 AND path < ?2");
  rows.Bind(1, path).Bind(2, RangeEnd(path));
  return take(rows);
}

void WriteNode(SqliteConnection& db, const std::vector<std::string>& keys, const Value& value) {
  std::string path = JoinPath(keys);
  if (!value.is_null()) {
    std::string ancestor;
    for (size_t i = 0; i < keys.size(); ++i) {
      Statement drop = db.Prepare("DELETE FROM tree WHERE path = ?1");
      drop.Bind(1, ancestor).Run();
      if (!ancestor.empty()) ancestor += '/';
      ancestor += keys[i];
    }
  }
  DeleteSubtree(db, path);
  if (!value.is_null()) InsertLeaves(db, path, value);
}

namespace {

void Rewrite(SqliteConnection& db, std::string& path, const Value& before, const Value& after) {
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
      if (!after.contains(key)) DeleteSubtree(db, child(key));
    }
    for (const auto& [key, value] : after.items()) {
      const auto old = before.find(key);
      if (old == before.end()) {
        InsertLeaves(db, child(key), value);
      } else {
        Rewrite(db, child(key), *old, value);
      }
    }
    path.resize(length);
    return;
  }
  if (!before.is_object() && !after.is_object()) {
    Statement replace = db.Prepare("INSERT OR REPLACE INTO tree(path, k, v) VALUES(?1, ?2, ?3)");
    replace.Bind(1, path);
    BindLeaf(replace, after);
    replace.Run();
    return;
  }
  DeleteSubtree(db, path);
  InsertLeaves(db, path, after);
}

}  // namespace

void RewriteNode(SqliteConnection& db, const std::vector<std::string>& keys, const Value& before,
                 const Value& after) {
  // An absent node may lie under a leaf, which WriteNode moves out of the way.
  if (before.is_null() || after.is_null()) {
    WriteNode(db, keys, after);
    return;
  }
  std::string path = JoinPath(keys);
  Rewrite(db, path, before, after);
}

}  // namespace cloud
