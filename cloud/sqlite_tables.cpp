// The embedded store's tables: the tree's leaf rows, the nodes kept whole, the accounts and their
// refresh tokens.
#include <chrono>

#include "cloud/secret_file.h"
#include "cloud/sqlite_connection.h"

namespace cloud {
namespace {

// Kinds of leaf rows.
// A node kept whole among the leaves, as this store kept them before they had a table of their
// own: read still, and moved there at the node's next write.
enum : int64_t { KIND_BOOL = 1, KIND_INTEGER = 2, KIND_DOUBLE = 3, KIND_STRING = 4, KIND_WHOLE_NODE = 5 };

// Rows of a node lie in [path, path + "0"): "0" follows "/" in byte order. The range also holds
// siblings such as "a!" for "a", which the readers skip.
std::string RangeEnd(const std::string& path) { return path + "0"; }

Value LeafOf(const Statement& row) {
  switch (row.Int(1)) {
    case KIND_BOOL: return row.Int(2) != 0;
    case KIND_INTEGER: return row.Int(2);
    case KIND_DOUBLE: return row.Double(2);
    case KIND_WHOLE_NODE: return WholeNodeOf(row.Text(2));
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

AccountRow AccountOf(const Statement& row) {
  return {std::string(row.Text(0)), std::string(row.Text(1)), std::string(row.Text(2)), std::string(row.Text(3)),
          std::string(row.Text(4)), std::string(row.Text(5)), static_cast<int>(row.Int(6))};
}

}  // namespace

void SqliteConnection::CreateTables() {
  Execute("CREATE TABLE IF NOT EXISTS tree(path TEXT PRIMARY KEY, k INTEGER NOT NULL, v) WITHOUT ROWID");
  // Apart from the leaves, in a table with rowids, so that a board's row (bigger than a leaf
  // table holds on its page) is rewritten in place on its page, not spread over pages of its own.
  Execute("CREATE TABLE IF NOT EXISTS whole_nodes(path TEXT PRIMARY KEY, v TEXT NOT NULL)");
  Execute(
      "CREATE TABLE IF NOT EXISTS accounts(uid TEXT PRIMARY KEY, provider TEXT NOT NULL, "
      "email TEXT NOT NULL, display_name TEXT NOT NULL, salt TEXT NOT NULL, hash TEXT NOT NULL, "
      "iterations INTEGER NOT NULL, UNIQUE(provider, email))");
  Execute("CREATE TABLE IF NOT EXISTS refresh_tokens(hash TEXT PRIMARY KEY, uid TEXT NOT NULL)");
}

void SqliteConnection::ScanLeaves(const std::string& path,
                                  const std::function<void(std::string_view path, Value leaf)>& each) {
  auto take = [&](Statement& rows) {
    while (rows.Step()) each(rows.Text(0), LeafOf(rows));
  };
  auto takeWhole = [&](Statement& rows) {
    while (rows.Step()) each(rows.Text(0), WholeNodeOf(rows.Text(1)));
  };
  if (path.empty()) {
    Statement rows = Prepare("SELECT path, k, v FROM tree");
    take(rows);
    Statement whole = Prepare("SELECT path, v FROM whole_nodes");
    takeWhole(whole);
    return;
  }
  Statement rows = Prepare("SELECT path, k, v FROM tree WHERE path >= ?1 AND path < ?2");
  rows.Bind(1, path).Bind(2, RangeEnd(path));
  take(rows);
  Statement whole = Prepare("SELECT path, v FROM whole_nodes WHERE path >= ?1 AND path < ?2");
  whole.Bind(1, path).Bind(2, RangeEnd(path));
  takeWhole(whole);
}

void SqliteConnection::ChangeLeaves(const LeafChanges& changes) {
  // The row at path and the rows under it, of one table.
  auto dropNode = [&](const char* sql, const std::string& path) {
    Prepare(sql).Bind(1, path).Bind(2, path + "/").Bind(3, RangeEnd(path)).Run();
  };
  constexpr const char* kDropLeaves = "DELETE FROM tree WHERE path = ?1 OR (path >= ?2 AND path < ?3)";
  constexpr const char* kDropWhole = "DELETE FROM whole_nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)";
  // Single rows give way only above a written node, where nothing is kept whole.
  for (const std::string& path : changes.removedRows) {
    Prepare("DELETE FROM tree WHERE path = ?1").Bind(1, path).Run();
  }
  for (const std::string& path : changes.removedNodes) {
    if (path.empty()) {
      Prepare("DELETE FROM tree").Run();
      Prepare("DELETE FROM whole_nodes").Run();
      continue;
    }
    dropNode(kDropLeaves, path);
    dropNode(kDropWhole, path);
  }
  for (const LeafRow& leaf : changes.setLeaves) {
    Statement replace = Prepare("INSERT OR REPLACE INTO tree(path, k, v) VALUES(?1, ?2, ?3)");
    replace.Bind(1, leaf.path);
    BindLeaf(replace, leaf.value);
    replace.Run();
  }
  for (const WholeNodeRow& node : changes.setWholeNodes) {
    dropNode(kDropLeaves, node.path);  // its leaves, as a store wrote them before
    // An update of the row that is there keeps its place.
    Statement set = Prepare(
        "INSERT INTO whole_nodes(path, v) VALUES(?1, ?2) ON CONFLICT(path) DO UPDATE SET v = excluded.v");
    set.Bind(1, node.path).Bind(2, node.text).Run();
  }
}

std::optional<AccountRow> SqliteConnection::FindAccount(std::string_view provider, std::string_view email) {
  Statement row = Prepare(
      "SELECT uid, provider, email, display_name, salt, hash, iterations FROM accounts "
      "WHERE provider = ?1 AND email = ?2");
  row.Bind(1, provider).Bind(2, email);
  if (!row.Step()) return std::nullopt;
  return AccountOf(row);
}

void SqliteConnection::AddAccount(const AccountRow& account) {
  Statement insert = Prepare(
      "INSERT INTO accounts(uid, provider, email, display_name, salt, hash, iterations) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  insert.Bind(1, account.uid).Bind(2, account.provider).Bind(3, account.email).Bind(4, account.displayName);
  insert.Bind(5, account.salt).Bind(6, account.hash).Bind(7, int64_t{account.iterations}).Run();
}

void SqliteConnection::RenameAccount(std::string_view uid, std::string_view displayName) {
  Prepare("UPDATE accounts SET display_name = ?1 WHERE uid = ?2").Bind(1, displayName).Bind(2, uid).Run();
}

void SqliteConnection::AddRefreshToken(std::string_view hash, std::string_view uid) {
  Prepare("INSERT INTO refresh_tokens(hash, uid) VALUES(?1, ?2)").Bind(1, hash).Bind(2, uid).Run();
}

std::optional<AccountRow> SqliteConnection::AccountOfRefreshToken(std::string_view hash) {
  Statement row = Prepare(
      "SELECT a.uid, a.provider, a.email, a.display_name, a.salt, a.hash, a.iterations "
      "FROM refresh_tokens r JOIN accounts a ON a.uid = r.uid WHERE r.hash = ?1");
  row.Bind(1, hash);
  if (!row.Step()) return std::nullopt;
  return AccountOf(row);
}

void SqliteConnection::DropRefreshToken(std::string_view hash) {
  Prepare("DELETE FROM refresh_tokens WHERE hash = ?1").Bind(1, hash).Run();
}

std::vector<AccountRow> SqliteConnection::AllAccounts() {
  std::vector<AccountRow> accounts;
  Statement rows = Prepare("SELECT uid, provider, email, display_name, salt, hash, iterations FROM accounts");
  while (rows.Step()) accounts.push_back(AccountOf(rows));
  return accounts;
}

std::vector<std::pair<std::string, std::string>> SqliteConnection::AllRefreshTokens() {
  std::vector<std::pair<std::string, std::string>> tokens;
  Statement rows = Prepare("SELECT hash, uid FROM refresh_tokens");
  while (rows.Step()) tokens.emplace_back(rows.Text(0), rows.Text(1));
  return tokens;
}

std::string SqliteConnection::KeepSecret(const std::string& name, const std::string& made) {
  std::string error;
  const auto secret = KeepSecretFile(file_.parent_path() / name, made, &error);
  if (!secret) throw StoreError(error);
  return *secret;
}

int64_t SqliteConnection::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t SqliteConnection::DataVersion() {
  Statement version = Prepare("PRAGMA data_version");
  return version.Step() ? version.Int(0) : -1;
}

}  // namespace cloud
