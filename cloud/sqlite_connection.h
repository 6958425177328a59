#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace cloud {

// A failure of the store's file. Thrown inside store work only and caught where that work is
// handed out (the writer's batch, a reader's lease), never across a thread.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
  // Whether the file itself is damaged (not a database, or a page that cannot be read).
  bool damaged() const;

 private:
  int code_;  // SQLite's primary result code; 0 when none
};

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
  int Type(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL
  int changes() const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_;
};

// One connection to the store's file in WAL mode with durable commits. Used by one thread at a
// time; its statements are prepared once and kept.
class SqliteConnection {
 public:
  // nullptr with *error on failure; *damaged (when given) tells a damaged file from other faults.
  static std::unique_ptr<SqliteConnection> Open(const std::filesystem::path& file, std::string* error,
                                                bool* damaged = nullptr);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  void Execute(const char* sql);  // throws StoreError
  Statement Prepare(const char* sql);

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace cloud
