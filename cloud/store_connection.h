#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/tree_value.h"

namespace cloud {

// A failure of the store. Thrown inside store work only and caught where that work is handed out
// (the writer's group, a reader's lease), never across a thread.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& what, bool damaged = false)
      : std::runtime_error(what), damaged_(damaged) {}
  // Whether the store's file itself is damaged (not a database, or a page that cannot be read).
  bool damaged() const { return damaged_; }

 private:
  bool damaged_;
};

// One account as a store keeps it: the password only as its salted slow hash.
struct AccountRow {
  std::string uid;
  std::string provider;  // "google" or "facebook"
  std::string email;
  std::string displayName;
  std::string salt;
  std::string hash;
  int iterations = 0;
};

// A leaf of the tree as a store keeps it: its full path ("Users/u1/j") and its value, never an
// object. Read back, a node kept whole in one row (a leaderboard) comes as one with its whole
// value.
struct LeafRow {
  std::string path;
  Value value;
};

// A node kept whole in one row, as it is written: its path and its stored form as JSON text.
struct WholeNodeRow {
  std::string path;
  std::string text;
};
inline WholeNodeRow WholeNodeRowOf(std::string path, const Value& node) { return {std::move(path), node.dump()}; }
// The value of a row kept whole; a text that is no object is a damaged store.
inline Value WholeNodeOf(std::string_view text) {
  Value node = Value::parse(text, nullptr, false);
  if (node.is_discarded() || !node.is_object()) throw StoreError("a row kept whole is no JSON object", true);
  return node;
}

// What one write does to the leaf rows, applied in this order: single rows removed (a leaf
// above a written node), whole nodes removed (the row at the path and every row under it; ""
// is the root), and leaves and nodes kept whole set (inserted or replaced). A node kept whole
// also replaces the rows a store wrote leaf by leaf at or under its path.
struct LeafChanges {
  std::vector<std::string> removedRows;
  std::vector<std::string> removedNodes;
  std::vector<LeafRow> setLeaves;
  std::vector<WholeNodeRow> setWholeNodes;
};

// One connection to the service's store, used by one thread at a time: the tree's leaf rows,
// the accounts and refresh tokens, the service's secrets, and the transaction verbs the store's
// group commit speaks. Every call throws StoreError on a fault.
class StoreConnection {
 public:
  virtual ~StoreConnection() = default;

  // Calls each(path, leaf) for every row at path or under it ("" is the root). Rows of paths
  // that only start alike ("a!" beside "a") may come too.
  virtual void ScanLeaves(const std::string& path,
                          const std::function<void(std::string_view path, Value leaf)>& each) = 0;
  virtual void ChangeLeaves(const LeafChanges& changes) = 0;

  virtual std::optional<AccountRow> FindAccount(std::string_view provider, std::string_view email) = 0;
  virtual void AddAccount(const AccountRow& account) = 0;
  virtual void RenameAccount(std::string_view uid, std::string_view displayName) = 0;
  virtual void AddRefreshToken(std::string_view hash, std::string_view uid) = 0;
  virtual std::optional<AccountRow> AccountOfRefreshToken(std::string_view hash) = 0;
  virtual void DropRefreshToken(std::string_view hash) = 0;
  // Everything of the accounts, for a copy of the store: accounts, (hash, uid) of every token.
  virtual std::vector<AccountRow> AllAccounts() = 0;
  virtual std::vector<std::pair<std::string, std::string>> AllRefreshTokens() = 0;

  // The secret kept under name; where there is none yet, `made` is kept and returned.
  virtual std::string KeepSecret(const std::string& name, const std::string& made) = 0;

  // Milliseconds since 1970-01-01 UTC on the clock that every service over this store shares.
  virtual int64_t NowMs() = 0;
  // A number that moves on whenever another connection has committed since it last moved.
  virtual int64_t DataVersion() = 0;

  // The store's group commit: a write transaction holds off every other writer of the store.
  virtual void BeginWrite() = 0;
  virtual void BeginRead() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual void Savepoint() = 0;
  virtual void RollbackToSavepoint() = 0;
  virtual void ReleaseSavepoint() = 0;
  // On the writer before each group: the store's own upkeep, which must not race a commit.
  virtual void BetweenGroups() {}
};

}  // namespace cloud
