#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform {

// One table of the local store: its name and its text columns; every table also has the key `ID`.
struct TableSchema {
  std::string name;
  std::vector<std::string> columns;
};

// A plain row: its 64-bit key and one text per column of its table, in the table's column order.
struct StoredRow {
  std::int64_t ID = 0;
  std::vector<std::string> values;
};

// The phone's embedded object database, here on SQLite: one file per database number in the data
// folder (2018 → "2018.db"), tables of plain rows keyed by a 64-bit id, and one id sequence.
//
// Queries are written in the store's own short form, "from Table [where column==? [and ...]]
// [limit offset,count]". Table and column names are checked against the schema and every "?" is
// bound as a parameter, so a value never becomes part of the SQL.
//
// Every write is one durable transaction; `RunInTransaction` groups several. All access is
// serialised: one operation (or one grouped transaction) at a time, whichever thread calls.
class LocalDatabase {
 public:
  // How the store came to be open.
  enum class OpenState {
    OPENED,       // the existing file
    CREATED,      // a new file (first run)
    MOVED_ASIDE,  // the old file could not be used; it was renamed and a new one created
    IN_MEMORY,    // no file could be used: this run's changes will not be kept
  };

  // Opens or creates "<number>.db" in `folder` with the given tables. A file that cannot be opened,
  // is not a database or lacks a column of these tables is never overwritten or deleted: it is
  // renamed "<number>.db.damaged-<UTC date and time>" and a fresh store is made. A store held by
  // another running game is left alone and this run keeps its changes in memory.
  static std::unique_ptr<LocalDatabase> Open(const std::filesystem::path& folder, int number,
                                             std::vector<TableSchema> tables);
  ~LocalDatabase();
  LocalDatabase(const LocalDatabase&) = delete;
  LocalDatabase& operator=(const LocalDatabase&) = delete;

  OpenState openState() const { return openState_; }
  const std::filesystem::path& file() const { return file_; }
  // Where an unusable file was moved to, when it was.
  const std::optional<std::filesystem::path>& movedAsideTo() const { return movedAsideTo_; }

  // The next id of the one sequence shared by all tables: 1, 2, 3, ... across runs; 0 on failure.
  std::int64_t NextId();

  // Each returns false (with a log line for a store failure) when nothing was written.
  bool Insert(std::string_view table, const StoredRow& row);
  bool Update(std::string_view table, const StoredRow& row);  // the row with row.ID
  bool Delete(std::string_view table, std::int64_t id);
  bool DeleteAll(std::string_view table);

  // Rows in insertion order. A malformed query or a wrong number of arguments logs an error and
  // selects nothing.
  std::vector<StoredRow> Query(std::string_view query, const std::vector<std::string>& args = {});
  int Count(std::string_view query, const std::vector<std::string>& args = {});

  // Runs `body` with every write it makes (through this store, on this thread) in one transaction:
  // committed when it returns true and every write succeeded, otherwise rolled back. Other threads
  // wait until it ends.
  bool RunInTransaction(const std::function<bool()>& body);

 private:
  struct Statement;
  LocalDatabase(sqlite3* db, std::filesystem::path file, std::vector<TableSchema> tables);
  const TableSchema* FindTable(std::string_view name) const;
  bool Write(const std::function<bool()>& step);
  bool Execute(std::string_view sql);

  sqlite3* db_;
  std::filesystem::path file_;
  std::vector<TableSchema> tables_;
  OpenState openState_ = OpenState::OPENED;
  std::optional<std::filesystem::path> movedAsideTo_;
  std::recursive_mutex mutex_;
  int transactionDepth_ = 0;
  bool transactionFailed_ = false;
};

}  // namespace platform
