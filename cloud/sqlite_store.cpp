/*
 * Opens a SQLite file as a TreeStore. A writer connection comes first: it must pass an integrity
 * check and have its tables before anything else opens the file. A damaged file either ends the
 * call or is moved aside, after which one more attempt is made on the freed path. The store then
 * receives the writer, a way to open more connections, a checkpoint job with its own connection
 * and, where available, a commit fingerprint.
 */
#include "cloud/sqlite_store.h"

#include "cloud/sqlite_commit_watch.h"
#include "cloud/sqlite_connection.h"
#include "cloud/store_file.h"

namespace cloud {
namespace {

// A connection to a file that passed the quick integrity check, with its tables. nullptr with
// *error; *damaged tells a damaged file from other faults.
std::unique_ptr<SqliteConnection> OpenChecked(const std::filesystem::path& file, std::string* error,
                                              bool* damaged) {
  *damaged = false;
  auto writer = SqliteConnection::Open(file, error, damaged);
  if (!writer) return nullptr;
  try {
    // SQLite answers with the single row "ok" or with rows naming problems, of which the first is
    // reported. Text points into SQLite's memory, so the verdict is copied.
    Statement check = writer->Prepare("PRAGMA quick_check");
    const std::string verdict = check.Step() ? std::string(check.Text(0)) : "no answer";
    if (verdict != "ok") {
      *error = "integrity check: " + verdict;
      *damaged = true;
      return nullptr;
    }
    writer->CreateTables();
  } catch (const StoreError& fault) {
    *error = fault.what();
    *damaged = fault.damaged();
    return nullptr;
  }
  return writer;
}

}  // namespace

std::unique_ptr<TreeStore> OpenSqliteStore(const std::filesystem::path& file, IfDamaged ifDamaged,
                                           TreeStore::Log log, std::string* error) {
  if (!KeepStoreFilesPrivate(file, error)) return nullptr;
  bool damaged = false;
  auto writer = OpenChecked(file, error, &damaged);
  if (!writer && damaged) {
    if (ifDamaged == IfDamaged::FAIL) {
      *error = file.string() + " is damaged (" + *error + ")";
      return nullptr;
    }
    // Copied now, because MoveStoreAside gets the same error string.
    const std::string reason = *error;
    const auto aside = MoveStoreAside(file, error);
    if (!aside) return nullptr;
    if (log) {
      log(file.filename().string() + " could not be read (" + reason + "); it is kept as " +
          aside->filename().string() + " and a fresh store is started");
    }
    if (!KeepStoreFilesPrivate(file, error)) return nullptr;
    writer = OpenChecked(file, error, &damaged);
  }
  if (!writer) return nullptr;
  // Shared, so that the checkpoint lambda owns the connection and can still be copied.
  std::shared_ptr<SqliteConnection> checkpointer = SqliteConnection::Open(file, error);
  if (!checkpointer) return nullptr;
  // Holds the path by value, since it may be called after this function has returned.
  auto connect = [file](std::string* why) -> std::unique_ptr<StoreConnection> {
    return SqliteConnection::Open(file, why);
  };
  // Passive: the checkpoint never holds up a reader or the writer.
  auto checkpoint = [checkpointer] { checkpointer->Execute("PRAGMA wal_checkpoint(PASSIVE)"); };
  TreeStore::LastCommit lastCommit;
  if (std::shared_ptr<SqliteCommitWatch> watch = SqliteCommitWatch::Open(file)) {
    lastCommit = [watch] { return watch->LastCommit(); };
  }
  return std::make_unique<TreeStore>(std::move(writer), std::move(connect), std::move(log), std::move(checkpoint),
                                     TreeStore::VersionChecks::EACH, std::move(lastCommit));
}

}  // namespace cloud
