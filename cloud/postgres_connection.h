#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cloud/store_connection.h"

struct pg_conn;
struct pg_result;

namespace cloud {

// One connection to the PostgreSQL store, over libpq. Every value goes to the server as a
// parameter of a statement prepared once per connection; a lost connection is made again at the
// start of the next transaction.
class PostgresConnection final : public StoreConnection {
 public:
  // nullptr with *error, which never holds the password.
  static std::unique_ptr<PostgresConnection> Open(const std::string& address, std::string* error);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // Makes the tables the store needs where they are missing, under a lock that keeps services
  // starting at once from making them twice.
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
  void BeginWrite() override;
  void BeginRead() override;
  void Commit() override;
  void Rollback() override;
  void Savepoint() override;
  void RollbackToSavepoint() override;
  void ReleaseSavepoint() override;

  // A statement's rows, kept until it goes out of scope. Columns come in binary form.
  class Rows {
   public:
    explicit Rows(pg_result* result) : result_(result) {}
    ~Rows();
    Rows(Rows&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    int count() const;
    std::string_view Bytes(int row, int column) const;
    int64_t Int(int row, int column) const;  // a smallint, integer or bigint column

   private:
    friend class PostgresConnection;
    pg_result* result_;
  };
  // One parameter: its bytes, in binary form unless `text`.
  struct Param {
    std::string_view bytes;
    bool text = false;
  };
  // Runs the statement (prepared at its first use on this connection); throws StoreError.
  Rows Run(const char* sql, std::initializer_list<Param> params = {});

 private:
  explicit PostgresConnection(pg_conn* db) : db_(db) {}
  void Simple(const char* sql);
  bool LostBetweenTransactions() const;
  void Reconnect();

  pg_conn* db_;
  std::unordered_map<const char*, std::string> prepared_;  // statement text → its name here
  bool inTransaction_ = false;
  bool writing_ = false;
  int64_t ownCommits_ = 0;     // groups this connection has committed
  int64_t othersCommits_ = 0;  // commits of others before this connection's write transaction
};

// Whether a --store value names a PostgreSQL database (postgresql:// or postgres://).
bool IsPostgresAddress(std::string_view address);
// The address without its password, for the log: "postgresql://user@host:port/name".
std::string PrintableAddress(const std::string& address);

}  // namespace cloud
