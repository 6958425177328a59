#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cloud/store_connection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cloud {

// One prepared statement, reset when it goes out of scope so the connection can reuse it.
class Statement {
 public:
  Statement(sqlite3* db, sqlite3_stmt* statement);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, int64_t number);
  Statement& BindDouble(int index, double number);
  // true while a row is there; false at the end.
  bool Step();
  void Run();  // steps to the end

  int64_t Int(int column) const;
  double Double(int column) const;
  std::string_view Text(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_;
};

// One connection to the embedded store's file in WAL mode with durable commits; the service's
// secrets are files beside it. Its statements are prepared once and kept.
class SqliteConnection final : public StoreConnection {
 public:
  // nullptr with *error on failure; *damaged (when given) tells a damaged file from other faults.
  static std::unique_ptr<SqliteConnection> Open(const std::filesystem::path& file, std::string* error,
                                                bool* damaged = nullptr);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  void Execute(const char* sql);  // throws StoreError
  Statement Prepare(const char* sql);
  // Makes the tables the store needs where they are missing.
  void CreateTables();

  void ScanLeaves(const std::string& path,
                  const std::function<void(std::string_view path, Value leaf)>& each) override;
  void ChangeLeaves(const LeafChanges& changes) override;
  std::optional<AccountRow> FindAccount(std::string_view provider, std::string_view email) override;
  void AddAccount(const AccountRow& account) override;
  void RenameAccount(std::string_view uid, std::string_view displayName) override;
  void AddRefreshToken(std::string_view hash, std::string_view uid) override;
  std::optional<AccountRow> AccountOfRefreshToken(std::string_view hash) override;
  void DropRefreshToken(std::string_view hash) override;
  std::vector<AccountRow> AllAccounts() override;
  std::vector<std::pair<std::string, std::string>> AllRefreshTokens() override;
  std::string KeepSecret(const std::string& name, const std::string& made) override;
  int64_t NowMs() override;
  int64_t DataVersion() override;
  void BeginWrite() override { Prepare("BEGIN IMMEDIATE").Run(); }
  void BeginRead() override { Prepare("BEGIN").Run(); }
  void Commit() override { Prepare("COMMIT").Run(); }
  void Rollback() override { Execute("ROLLBACK"); }
  void Savepoint() override { Prepare("SAVEPOINT job").Run(); }
  void RollbackToSavepoint() override { Prepare("ROLLBACK TO job").Run(); }
  void ReleaseSavepoint() override { Prepare("RELEASE job").Run(); }
  // Once the log has grown by a stretch since the last time, copies it into the file, so that
  // the next commit starts the log over: a commit that overwrites the log's pages reaches the
  // disk about twice as fast as one that makes the log longer.
  void BetweenGroups() override;

 private:
  SqliteConnection(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
  static int HeardCommit(void* self, sqlite3* db, const char* schema, int logFrames);
  sqlite3* db_;
  std::filesystem::path file_;
  int logFrames_ = 0;         // the log's length after this connection's last commit
  int framesCopiedUpTo_ = 0;  // the log's length when this connection last copied it
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace cloud
