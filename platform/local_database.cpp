/*
 * Stores rows of text columns under integer IDs in a SQLite file, or in memory when the file
 * cannot be used. Open filters the schemas, tries the file, moves a damaged one aside and settles
 * on a connection. Changes to rows go through Write, which makes its own transaction or joins the
 * one RunInTransaction has open; Query and Count read through SQL built from a parsed query. The
 * connection and the transaction state are shared under mutex_, which a transaction body locks
 * again through its own calls, so it must be recursive.
 */
#include "platform/local_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include "cloud/store_file.h"
#include "engine/log.h"
#include "platform/local_query.h"

namespace platform {
namespace {

constexpr std::string_view kSequenceTable = "_sequence";
constexpr int kBusyTimeoutMs = 2000;
// The store is a few hundred rows: the smallest page cache is plenty (in KiB when negative).
constexpr int kCacheKiB = 256;

void LogError(std::string_view what) { engine::Log::Error("Local store: " + std::string(what)); }

// Nothing inside the name is escaped, so schema names must have passed IsIdentifier first. The
// quotes let an SQL keyword serve as a name.
std::string Quoted(std::string_view identifier) { return "\"" + std::string(identifier) + "\""; }

bool IsIdentifier(std::string_view name) {
  // The cast matters: std::isalpha is undefined for negative char values.
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Tables with names SQL cannot misread, no reserved name and no column twice.
std::vector<TableSchema> CheckedSchemas(std::vector<TableSchema> tables) {
  std::vector<TableSchema> out;
  for (TableSchema& t : tables) {
    // SQLite reserves names that begin with "sqlite_", and the sequence table belongs to NextId.
    bool ok = IsIdentifier(t.name) && t.name != kSequenceTable && !t.name.starts_with("sqlite_");
    for (std::size_t i = 0; ok && i < t.columns.size(); ++i) {
      ok = IsIdentifier(t.columns[i]) && t.columns[i] != "ID" &&
           std::count(t.columns.begin(), t.columns.end(), t.columns[i]) == 1;
    }
    if (ok) {
      out.push_back(std::move(t));
    } else {
      // Later calls that name this table fail in FindTable; the other tables are unaffected.
      LogError("table \"" + t.name + "\" has an unusable name or column; it is left out");
    }
  }
  return out;
}

// Why a file could not be used as the store.
enum class Problem { NONE, DAMAGED, BUSY, UNWRITABLE };

// TryOpen returns either an open connection with NONE or a null one with the problem and its
// message.
struct Attempt {
  sqlite3* db = nullptr;
  Problem problem = Problem::NONE;
  std::string message;
};

// Borrows the connection: TryOpen closes it on failure, and otherwise it passes to the
// LocalDatabase.
class Connection {
 public:
  explicit Connection(sqlite3* db) : db_(db) {}
  // Runs one statement; the text of the first row's first column when asked.
  int Run(std::string_view sql, std::string* firstText = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    // Stepping to the end runs the statement fully, though only the first row's text is kept.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (first && firstText) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        *firstText = text ? reinterpret_cast<const char*>(text) : "";
      }
      first = false;
    }
    sqlite3_finalize(stmt);
    // SQLITE_DONE becomes SQLITE_OK, so callers have one success code to compare with.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  // An absent table gives no rows and so an empty list, which TryOpen takes as a table still to be
  // created.
  std::vector<std::string> ColumnsOf(std::string_view table) {
    std::vector<std::string> columns;
    const std::string sql = "PRAGMA table_info(" + Quoted(table) + ")";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return columns;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      // Column 1 of a table_info row is the column's name; column 0 is its position.
      const unsigned char* name = sqlite3_column_text(stmt, 1);
      if (name) columns.emplace_back(reinterpret_cast<const char*>(name));
    }
    sqlite3_finalize(stmt);
    return columns;
  }
  std::string error() const { return sqlite3_errmsg(db_); }

 private:
  sqlite3* db_;
};

Problem ProblemOf(int rc) {
  // The low byte is the primary code: SQLITE_IOERR_WRITE, 778, becomes 10, SQLITE_IOERR. Without
  // the mask the extended codes TryOpen turns on would miss their cases. Open moves a file aside
  // only for DAMAGED, so the codes listed here leave it in place.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Problem::BUSY;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_IOERR: return Problem::UNWRITABLE;
    default: return Problem::DAMAGED;
  }
}

// Checks the file and makes the tables it lacks. The connection is closed again on any problem.
Attempt TryOpen(const std::string& path, const std::vector<TableSchema>& tables) {
  Attempt a;
  int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The message is already a string of its own when the connection closes, so SQLite's error text
  // is not read afterwards. A failed open can still leave a handle, which is closed here too;
  // closing null does nothing.
  auto fail = [&](int code, std::string message) {
    a.problem = ProblemOf(code);
    a.message = std::move(message);
    sqlite3_close(a.db);
    a.db = nullptr;
    return a;
  };
  if (rc != SQLITE_OK) return fail(rc, a.db ? sqlite3_errmsg(a.db) : "cannot open");
  sqlite3_extended_result_codes(a.db, 1);
  // A lock held by another process is waited for up to two seconds before a statement reports
  // SQLITE_BUSY.
  sqlite3_busy_timeout(a.db, kBusyTimeoutMs);
  Connection c(a.db);
  // Everything is checked before the first write, so a file that is moved aside stays as it was.
  std::string answer;
  if ((rc = c.Run("PRAGMA quick_check", &answer)) != SQLITE_OK) return fail(rc, c.error());
  // The check itself can succeed and still report faults: a sound file answers with the single row
  // "ok", a faulty one with descriptions.
  if (answer != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + answer);
  for (const TableSchema& t : tables) {
    const std::vector<std::string> present = c.ColumnsOf(t.name);
    if (present.empty()) continue;
    // CREATE TABLE IF NOT EXISTS would not add a column to an existing table, so a missing one
    // makes the file unusable. Extra columns are accepted.
    for (const std::string& column : t.columns) {
      if (std::find(present.begin(), present.end(), column) == present.end()) {
        return fail(SQLITE_CORRUPT, "table " + t.name + " has no column " + column);
      }
    }
    if (std::find(present.begin(), present.end(), "ID") == present.end()) {
      return fail(SQLITE_CORRUPT, "table " + t.name + " has no column ID");
    }
  }
  // Durable commits: one sync of the write-ahead log per transaction.
  if ((rc = c.Run("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc, c.error());
  if ((rc = c.Run("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, c.error());
  c.Run("PRAGMA cache_size=-" + std::to_string(kCacheKiB));
  // All tables are made in one transaction, so a failure does not leave only some of them behind.
  std::string create = "BEGIN;CREATE TABLE IF NOT EXISTS " + Quoted(kSequenceTable) +
                       " (number INTEGER PRIMARY KEY, next INTEGER NOT NULL);";
  for (const TableSchema& t : tables) {
    create += "CREATE TABLE IF NOT EXISTS " + Quoted(t.name) + " (\"ID\" INTEGER PRIMARY KEY";
    for (const std::string& column : t.columns) create += ", " + Quoted(column) + " TEXT NOT NULL DEFAULT ''";
    create += ");";
  }
  create += "COMMIT;";
  if ((rc = sqlite3_exec(a.db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
    sqlite3_exec(a.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return fail(rc, c.error());
  }
  return a;
}

// Renames the store file and its journal files under one dated name that is not taken yet.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  std::string error;
  auto target = cloud::MoveStoreAside(file, &error);
  if (!target) LogError(error);
  return target;
}

}  // namespace

std::unique_ptr<LocalDatabase> LocalDatabase::Open(const std::filesystem::path& folder, int number,
                                                   std::vector<TableSchema> tables) {
  tables = CheckedSchemas(std::move(tables));
  const std::filesystem::path file = folder / (std::to_string(number) + ".db");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Must be read before TryOpen, which creates a missing file; afterwards OPENED and CREATED could
  // not be told apart.
  const bool existed = std::filesystem::exists(file, ec);

  Attempt attempt = TryOpen(file.string(), tables);
  OpenState state = existed ? OpenState::OPENED : OpenState::CREATED;
  std::optional<std::filesystem::path> aside;
  // A busy or unwritable file stays where it is, as its content may be fine. If the move fails,
  // the store goes to memory.
  if (attempt.problem == Problem::DAMAGED && existed) {
    aside = MoveAside(file);
    if (aside) {
      LogError(file.filename().string() + " could not be read (" + attempt.message + "); it is kept as " +
               aside->filename().string() + " and a fresh store is started");
      attempt = TryOpen(file.string(), tables);
      state = OpenState::MOVED_ASIDE;
    }
  }
  if (!attempt.db) {
    if (attempt.problem == Problem::BUSY) {
      LogError(file.string() + " is in use by another game; this run's progress will not be kept");
    } else {
      LogError(file.string() + " cannot be used (" + attempt.message + "); this run's progress will not be kept");
    }
    // The caller gets a store with the same tables, whose content is lost when it closes.
    attempt = TryOpen(":memory:", tables);
    state = OpenState::IN_MEMORY;
  }
  auto store = std::unique_ptr<LocalDatabase>(new LocalDatabase(attempt.db, file, std::move(tables)));
  store->openState_ = state;
  store->movedAsideTo_ = aside;
  return store;
}

LocalDatabase::LocalDatabase(sqlite3* db, std::filesystem::path file, std::vector<TableSchema> tables)
    : db_(db), file_(std::move(file)), tables_(std::move(tables)) {}

// sqlite3_close refuses while statements are open, so no Statement may outlive the store.
LocalDatabase::~LocalDatabase() { sqlite3_close(db_); }

// A prepared statement that finalises itself.
struct LocalDatabase::Statement {
  // Null when preparation failed; callers test it before they bind or step.
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const std::string& sql) {
    if (!db || sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      LogError(std::string("cannot prepare a statement: ") + (db ? sqlite3_errmsg(db) : "no store"));
      stmt = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(stmt); }
  // A copy would finalise the same statement twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  void BindText(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so `value` need not outlive the call.
    sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
  void BindInt(int index, std::int64_t value) { sqlite3_bind_int64(stmt, index, value); }
};

// The pointer leads into tables_ and holds only while that vector is unchanged.
const TableSchema* LocalDatabase::FindTable(std::string_view name) const {
  for (const TableSchema& t : tables_)
    if (t.name == name) return &t;
  LogError("no table named \"" + std::string(name) + "\"");
  return nullptr;
}

bool LocalDatabase::Execute(std::string_view sql) {
  char* message = nullptr;
  // sqlite3_exec needs a terminated string, which a string_view does not promise, hence the copy.
  const int rc = db_ ? sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message) : SQLITE_MISUSE;
  if (rc != SQLITE_OK) LogError(std::string(sql) + ": " + (message ? message : "no store"));
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

// Inside RunInTransaction the step joins the open transaction; otherwise it gets its own. A step
// must not call Write or RunInTransaction: the depth is still 0 in the second case, and another
// BEGIN would fail.
bool LocalDatabase::Write(const std::function<bool()>& step) {
  std::lock_guard lock(mutex_);
  if (transactionDepth_ > 0) {
    const bool ok = step();
    // The failure is remembered, so the outer transaction rolls back even if its body ignores this
    // result.
    transactionFailed_ = transactionFailed_ || !ok;
    return ok;
  }
  // IMMEDIATE takes the write lock now, so a conflict with another writer shows before the step
  // has done any work.
  if (!Execute("BEGIN IMMEDIATE")) return false;
  // A failed step and a failed commit both end in the rollback below.
  if (step() && Execute("COMMIT")) return true;
  Execute("ROLLBACK");
  return false;
}

bool LocalDatabase::RunInTransaction(const std::function<bool()>& body) {
  std::lock_guard lock(mutex_);
  if (transactionDepth_ > 0) {  // nested: part of the transaction already open
    const bool ok = body();
    transactionFailed_ = transactionFailed_ || !ok;
    return ok;
  }
  if (!Execute("BEGIN IMMEDIATE")) return false;
  transactionDepth_ = 1;
  // Clears what an earlier transaction may have left.
  transactionFailed_ = false;
  bool ok = false;
  try {
    ok = body();
  } catch (...) {
    // Without this reset later writes would believe a transaction is still open and never commit.
    // An exception from a nested body also ends up here, in the outermost call.
    transactionDepth_ = 0;
    Execute("ROLLBACK");
    throw;
  }
  transactionDepth_ = 0;
  // A body that ignores a failed Insert and returns true is still rolled back, because Write has
  // set transactionFailed_.
  if (ok && !transactionFailed_ && Execute("COMMIT")) return true;
  Execute("ROLLBACK");
  return false;
}

// Counts in the single row numbered 0: the first call inserts 1 and returns it, the next raises it
// to 2. Inside a transaction that rolls back the count goes back too, so those ids are handed out
// again.
std::int64_t LocalDatabase::NextId() {
  std::int64_t id = 0;
  Write([&] {
    Statement s(db_, "INSERT INTO " + Quoted(kSequenceTable) +
                         " (number, next) VALUES (0, 1) ON CONFLICT(number) DO UPDATE SET next = next + 1 "
                         "RETURNING next");
    // One step is enough for the row. The statement is finalised when the lambda returns, before
    // Write commits.
    if (!s.stmt || sqlite3_step(s.stmt) != SQLITE_ROW) return false;
    id = sqlite3_column_int64(s.stmt, 0);
    return true;
  });
  return id;
}

namespace {
// Values have no names: values[i] belongs to columns[i], so the counts must agree before anything
// is bound.
bool FitsTable(const TableSchema& t, const StoredRow& row) {
  if (row.values.size() == t.columns.size()) return true;
  LogError("a row for " + t.name + " has " + std::to_string(row.values.size()) + " values instead of " +
           std::to_string(t.columns.size()));
  return false;
}
}  // namespace

bool LocalDatabase::Insert(std::string_view table, const StoredRow& row) {
  const TableSchema* t = FindTable(table);
  if (!t || !FitsTable(*t, row)) return false;
  std::string sql = "INSERT INTO " + Quoted(t->name) + " (\"ID\"";
  for (const std::string& column : t->columns) sql += ", " + Quoted(column);
  // ?1 is the ID and the columns start at ?2: two columns give VALUES (?1, ?2, ?3). Values are
  // bound, never put into the SQL text.
  sql += ") VALUES (?1";
  for (std::size_t i = 0; i < t->columns.size(); ++i) sql += ", ?" + std::to_string(i + 2);
  sql += ")";
  return Write([&] {
    Statement s(db_, sql);
    if (!s.stmt) return false;
    s.BindInt(1, row.ID);
    for (std::size_t i = 0; i < row.values.size(); ++i) s.BindText(static_cast<int>(i + 2), row.values[i]);
    // An ID already in the table breaks the primary key and ends in the error below.
    if (sqlite3_step(s.stmt) == SQLITE_DONE) return true;
    LogError("insert into " + t->name + ": " + sqlite3_errmsg(db_));
    return false;
  });
}

bool LocalDatabase::Update(std::string_view table, const StoredRow& row) {
  const TableSchema* t = FindTable(table);
  if (!t || !FitsTable(*t, row)) return false;
  std::string sql = "UPDATE " + Quoted(t->name) + " SET ";
  for (std::size_t i = 0; i < t->columns.size(); ++i) {
    // The numbering is that of Insert, so the binding is the same: columns "a" and "b" give "a" =
    // ?2, "b" = ?3.
    sql += (i ? ", " : "") + Quoted(t->columns[i]) + " = ?" + std::to_string(i + 2);
  }
  sql += " WHERE \"ID\" = ?1";
  return Write([&] {
    Statement s(db_, sql);
    if (!s.stmt) return false;
    s.BindInt(1, row.ID);
    for (std::size_t i = 0; i < row.values.size(); ++i) s.BindText(static_cast<int>(i + 2), row.values[i]);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
      LogError("update of " + t->name + ": " + sqlite3_errmsg(db_));
      return false;
    }
    // No row with this ID counts as failure, which also fails a transaction around it.
    return sqlite3_changes(db_) > 0;
  });
}

bool LocalDatabase::Delete(std::string_view table, std::int64_t id) {
  const TableSchema* t = FindTable(table);
  if (!t) return false;
  return Write([&] {
    Statement s(db_, "DELETE FROM " + Quoted(t->name) + " WHERE \"ID\" = ?1");
    if (!s.stmt) return false;
    s.BindInt(1, id);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
      LogError("delete from " + t->name + ": " + sqlite3_errmsg(db_));
      return false;
    }
    // As in Update, deleting an ID that is not there returns false and fails an enclosing
    // transaction.
    return sqlite3_changes(db_) > 0;
  });
}

bool LocalDatabase::DeleteAll(std::string_view table) {
  const TableSchema* t = FindTable(table);
  if (!t) return false;
  // No row count is checked, so an already empty table succeeds. The sequence table is untouched
  // and NextId goes on from where it was.
  return Write([&] { return Execute("DELETE FROM " + Quoted(t->name)); });
}

namespace {

// The SQL of a parsed query, selecting `what`; the parameters follow the query's arguments.
std::string SelectSql(const ParsedQuery& q, const TableSchema& t, const std::string& what) {
  std::string sql = "SELECT " + what + " FROM " + Quoted(t.name);
  for (std::size_t i = 0; i < q.equalColumns.size(); ++i) {
    sql += (i ? " AND " : " WHERE ") + Quoted(q.equalColumns[i]) + " = ?" + std::to_string(i + 1);
  }
  // A fixed order makes a limit with an offset pick the same rows for the same data.
  sql += " ORDER BY \"ID\"";
  if (q.limit) {
    const std::size_t n = q.equalColumns.size();
    // The arguments fill ?1 to ?n, then come offset and count: with two compared columns this is
    // LIMIT ?4 OFFSET ?3. Query and Count must bind in that order.
    sql += " LIMIT ?" + std::to_string(n + 2) + " OFFSET ?" + std::to_string(n + 1);
  }
  return sql;
}

}  // namespace

std::vector<StoredRow> LocalDatabase::Query(std::string_view query, const std::vector<std::string>& args) {
  std::vector<StoredRow> rows;
  const std::optional<ParsedQuery> q = ParseLocalQuery(query, args.size(), tables_);
  if (!q) return rows;
  // The dereference relies on ParseLocalQuery accepting only tables found in tables_.
  const TableSchema& t = *FindTable(q->table);
  // The ID comes first, so columns[i] is read back from result column i + 1.
  std::string what = "\"ID\"";
  for (const std::string& column : t.columns) what += ", " + Quoted(column);
  // Held until the last row is read, so another thread's transaction cannot change the data
  // midway; a transaction body on this thread sees its own writes.
  std::lock_guard lock(mutex_);
  Statement s(db_, SelectSql(*q, t, what));
  if (!s.stmt) return rows;
  for (std::size_t i = 0; i < args.size(); ++i) s.BindText(static_cast<int>(i + 1), args[i]);
  if (q->limit) {
    s.BindInt(static_cast<int>(args.size() + 1), q->limit->offset);
    s.BindInt(static_cast<int>(args.size() + 2), q->limit->count);
  }
  int rc;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    StoredRow row;
    row.ID = sqlite3_column_int64(s.stmt, 0);
    row.values.reserve(t.columns.size());
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
      const unsigned char* text = sqlite3_column_text(s.stmt, static_cast<int>(i + 1));
      row.values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    rows.push_back(std::move(row));
  }
  // An error midway is logged, and the rows read so far are still returned.
  if (rc != SQLITE_DONE) LogError("reading " + t.name + ": " + sqlite3_errmsg(db_));
  return rows;
}

int LocalDatabase::Count(std::string_view query, const std::vector<std::string>& args) {
  const std::optional<ParsedQuery> q = ParseLocalQuery(query, args.size(), tables_);
  if (!q) return 0;
  const TableSchema& t = *FindTable(q->table);
  std::lock_guard lock(mutex_);
  // The limit must apply to the rows, not to the one-row result of COUNT, hence the subquery: ten
  // matches with offset 8 and limit 5 count as 2.
  Statement s(db_, "SELECT COUNT(*) FROM (" + SelectSql(*q, t, "1") + ")");
  if (!s.stmt) return 0;
  for (std::size_t i = 0; i < args.size(); ++i) s.BindText(static_cast<int>(i + 1), args[i]);
  if (q->limit) {
    s.BindInt(static_cast<int>(args.size() + 1), q->limit->offset);
    s.BindInt(static_cast<int>(args.size() + 2), q->limit->count);
  }
  // COUNT gives one row even when nothing matches, so anything else is an error.
  if (sqlite3_step(s.stmt) != SQLITE_ROW) {
    LogError("counting " + t.name + ": " + sqlite3_errmsg(db_));
    return 0;
  }
  return sqlite3_column_int(s.stmt, 0);
}

}  // namespace platform
