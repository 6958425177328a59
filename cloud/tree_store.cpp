#include "cloud/tree_store.h"

#include <pthread.h>

#include "cloud/store_file.h"
#include "cloud/tree_rows.h"

namespace cloud {
namespace {

constexpr size_t kMaxGroup = 512;
// How often the checkpointer copies what was committed from the log into the file.
constexpr auto kCheckpointEvery = std::chrono::milliseconds(200);

// A connection to a file that passed the quick integrity check, with its tables. nullptr with
// *error; *damaged tells a damaged file from other faults.
std::unique_ptr<SqliteConnection> OpenChecked(const std::filesystem::path& file, std::string* error,
                                              bool* damaged) {
  *damaged = false;
  auto writer = SqliteConnection::Open(file, error, damaged);
  if (!writer) return nullptr;
  try {
    Statement check = writer->Prepare("PRAGMA quick_check");
    const std::string verdict = check.Step() ? std::string(check.Text(0)) : "no answer";
    if (verdict != "ok") {
      *error = "integrity check: " + verdict;
      *damaged = true;
      return nullptr;
    }
    CreateTreeTable(*writer);
  } catch (const StoreError& fault) {
    *error = fault.what();
    *damaged = fault.damaged();
    return nullptr;
  }
  return writer;
}

}  // namespace

std::unique_ptr<TreeStore> TreeStore::Open(const std::filesystem::path& file, IfDamaged ifDamaged, Log log,
                                           std::string* error) {
  if (!KeepStoreFilesPrivate(file, error)) return nullptr;
  bool damaged = false;
  auto writer = OpenChecked(file, error, &damaged);
  if (!writer && damaged) {
    if (ifDamaged == IfDamaged::FAIL) {
      *error = file.string() + " is damaged (" + *error + ")";
      return nullptr;
    }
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
  auto checkpointer = SqliteConnection::Open(file, error);
  if (!checkpointer) return nullptr;
  try {
    // Commits only append to the log; the checkpointer's own connection copies it into the file.
    writer->Execute("PRAGMA wal_autocheckpoint=0");
  } catch (const StoreError& fault) {
    *error = fault.what();
    return nullptr;
  }
  return std::unique_ptr<TreeStore>(
      new TreeStore(file, std::move(writer), std::move(checkpointer), std::move(log)));
}

TreeStore::TreeStore(std::filesystem::path file, std::unique_ptr<SqliteConnection> writer,
                     std::unique_ptr<SqliteConnection> checkpointer, Log log)
    : file_(std::move(file)), writer_(std::move(writer)), log_(std::move(log)) {
  writerThread_ = std::thread([this] {
    pthread_setname_np(pthread_self(), "cloud-writer");
    WriterLoop();
  });
  checkpointerThread_ = std::thread([this, db = std::move(checkpointer)] {
    pthread_setname_np(pthread_self(), "cloud-checkpoint");
    CheckpointLoop(*db);
  });
}

// Copies committed pages from the log into the file while the writer goes on, so that no commit
// waits for a checkpoint's writes and syncs. Passive: it never holds up a reader or the writer.
void TreeStore::CheckpointLoop(SqliteConnection& db) {
  uint64_t checkpointed = 0;
  std::unique_lock lock(queueMutex_);
  while (!stopping_) {
    checkpointWake_.wait_for(lock, kCheckpointEvery, [&] { return stopping_; });
    const uint64_t groups = committedGroups_;
    if (stopping_ || groups == checkpointed) continue;
    lock.unlock();
    try {
      db.Execute("PRAGMA wal_checkpoint(PASSIVE)");
      checkpointed = groups;
    } catch (const StoreError& fault) {
      Fault(fault.what());
    }
    lock.lock();
  }
}

void TreeStore::Fault(std::string_view what) const {
  if (log_) log_("store: " + std::string(what));
}

TreeStore::~TreeStore() {
  {
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
  }
  queueChanged_.notify_all();
  checkpointWake_.notify_all();
  writerThread_.join();
  checkpointerThread_.join();
}

bool TreeStore::Write(WriteJob job) {
  auto pending = std::make_shared<Pending>();
  pending->job = std::move(job);
  std::future<bool> done = pending->done.get_future();
  {
    std::lock_guard lock(queueMutex_);
    if (stopping_) return false;
    queue_.push_back(pending);
  }
  queueChanged_.notify_one();
  return done.get();
}

void TreeStore::WriterLoop() {
  while (true) {
    std::vector<std::shared_ptr<Pending>> group;
    {
      std::unique_lock lock(queueMutex_);
      queueChanged_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and every waiting job has been served
      while (!queue_.empty() && group.size() < kMaxGroup) {
        group.push_back(std::move(queue_.front()));
        queue_.pop_front();
      }
    }
    CommitGroup(group);
    for (auto& pending : group) pending->done.set_value(pending->committed);
    {
      std::lock_guard lock(queueMutex_);
      ++committedGroups_;
    }
  }
}

// The store could not finish the group's transaction: nothing of it stays, and no job counts.
void TreeStore::AbandonGroup(std::vector<std::shared_ptr<Pending>>& group) {
  try {
    writer_->Execute("ROLLBACK");
  } catch (const StoreError& fault) {
    Fault(fault.what());
  }
  for (auto& each : group) each->committed = false;
  ++undoneGroups_;
}

void TreeStore::CommitGroup(std::vector<std::shared_ptr<Pending>>& group) {
  SqliteConnection& db = *writer_;
  try {
    db.Prepare("BEGIN IMMEDIATE").Run();
  } catch (const StoreError& fault) {
    Fault(fault.what());
    return;  // every job of the group fails; nothing was written
  }
  for (auto& pending : group) {
    bool keep = false;
    try {
      db.Prepare("SAVEPOINT job").Run();
      keep = pending->job(db) == JobResult::KEEP;
      pending->committed = true;
    } catch (const std::exception& fault) {
      pending->committed = false;  // StoreError, or anything else the job ran into
      Fault(fault.what());
    }
    try {
      if (!keep) db.Prepare("ROLLBACK TO job").Run();
      db.Prepare("RELEASE job").Run();
    } catch (const StoreError& fault) {
      Fault(fault.what());
      AbandonGroup(group);
      return;
    }
  }
  try {
    db.Prepare("COMMIT").Run();
  } catch (const StoreError& fault) {
    Fault(fault.what());
    AbandonGroup(group);
  }
}

bool TreeStore::Read(const ReadJob& job) {
  std::string error;
  auto reader = TakeReader(&error);
  if (!reader) {
    Fault(error);
    return false;
  }
  bool ok = true;
  try {
    reader->db->Prepare("BEGIN").Run();
    job(*reader->db);
    reader->db->Prepare("COMMIT").Run();
  } catch (const StoreError& fault) {
    Fault(fault.what());
    ok = false;
    try {
      reader->db->Prepare("ROLLBACK").Run();
    } catch (const StoreError&) {
      return false;  // the connection is in doubt: let it go
    }
  }
  ReturnReader(std::move(*reader));
  return ok;
}

uint64_t TreeStore::Version() {
  std::string error;
  auto reader = TakeReader(&error);
  if (!reader) {
    Fault(error);
    return ++version_;  // unknown: nothing read before holds
  }
  // Each connection sees every commit of the others once; the first to see one moves the
  // version on, before its caller reads anything.
  try {
    Statement check = reader->db->Prepare("PRAGMA data_version");
    const int64_t seen = check.Step() ? check.Int(0) : -1;
    if (seen != reader->dataVersion) {
      reader->dataVersion = seen;
      ++version_;
    }
  } catch (const StoreError& fault) {
    Fault(fault.what());
    return ++version_;
  }
  const uint64_t version = version_.load();
  ReturnReader(std::move(*reader));
  return version;
}

std::optional<TreeStore::Reader> TreeStore::TakeReader(std::string* error) {
  {
    std::lock_guard lock(readersMutex_);
    if (!idleReaders_.empty()) {
      Reader reader = std::move(idleReaders_.back());
      idleReaders_.pop_back();
      return reader;
    }
  }
  auto db = SqliteConnection::Open(file_, error);
  if (!db) return std::nullopt;
  return Reader{std::move(db)};
}

void TreeStore::ReturnReader(Reader reader) {
  std::lock_guard lock(readersMutex_);
  idleReaders_.push_back(std::move(reader));
}

}  // namespace cloud
