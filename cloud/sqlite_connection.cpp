#include "cloud/sqlite_connection.h"

#include <sqlite3.h>

#include <mutex>

namespace cloud {
namespace {

// How far the log grows before the writer copies it into the file and starts it over.
constexpr int kLogRestartFrames = 1000;

bool MeansDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db), MeansDamage(sqlite3_errcode(db) & 0xFF));
}

}  // namespace

Statement::Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

Statement::~Statement() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

Statement& Statement::Bind(int index, std::string_view text) {
  if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    Fail(db_, "bind");
  }
  return *this;
}

Statement& Statement::Bind(int index, int64_t number) {
  if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

Statement& Statement::BindDouble(int index, double number) {
  if (sqlite3_bind_double(statement_, index, number) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db_, "step");
}

void Statement::Run() {
  while (Step()) {
  }
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }
double Statement::Double(int column) const { return sqlite3_column_double(statement_, column); }

std::string_view Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
              : std::string_view();
}


std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::filesystem::path& file,
                                                         std::string* error, bool* damaged) {
  // SQLite's memory statistics take one lock for every allocation of every connection, which
  // the readers and the writer would queue on. Only possible before SQLite starts; where the
  // process opened a database already, it stays as it is.
  static std::once_flag quiet;
  std::call_once(quiet, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    *error = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    if (damaged) *damaged = MeansDamage(rc & 0xFF);
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db, file));
  try {
    sqlite3_busy_timeout(db, 10000);
    // Hears the log's length after each commit; instead of SQLite's checkpoint inside the
    // commit, which would hold up the commit's answer.
    sqlite3_wal_hook(db, &SqliteConnection::HeardCommit, connection.get());
    connection->Execute("PRAGMA journal_mode=WAL");
    // FULL: every commit is on disk before it is acknowledged.
    connection->Execute("PRAGMA synchronous=FULL");
    connection->Execute("PRAGMA foreign_keys=ON");
    // Each write job runs in a savepoint; its undo pages stay in memory, not in a temporary file.
    connection->Execute("PRAGMA temp_store=MEMORY");
  } catch (const StoreError& fault) {
    *error = fault.what();
    if (damaged) *damaged = fault.damaged();
    return nullptr;
  }
  return connection;
}

int SqliteConnection::HeardCommit(void* self, sqlite3*, const char*, int logFrames) {
  static_cast<SqliteConnection*>(self)->logFrames_ = logFrames;
  return SQLITE_OK;
}

void SqliteConnection::BetweenGroups() {
  if (logFrames_ < framesCopiedUpTo_) framesCopiedUpTo_ = 0;  // the log started over
  if (logFrames_ < framesCopiedUpTo_ + kLogRestartFrames) return;
  // Passive: a reader on the old log is left be. While the background checkpoint is under way
  // this one waits for the next group.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_BUSY) return;
  if (rc != SQLITE_OK) Fail(db_, "checkpoint");
  framesCopiedUpTo_ = logFrames_;
}

SqliteConnection::~SqliteConnection() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteConnection::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = std::string(sql) + ": " + (message ? message : "failed");
    sqlite3_free(message);
    throw StoreError(text, MeansDamage(sqlite3_errcode(db_) & 0xFF));
  }
}

Statement SqliteConnection::Prepare(const char* sql) {
  auto found = statements_.find(sql);
  if (found == statements_.end()) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
      Fail(db_, sql);
    }
    found = statements_.emplace(sql, statement).first;
  }
  return Statement(db_, found->second);
}

}  // namespace cloud
