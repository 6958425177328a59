#include "cloud/tree_store.h"

#include <pthread.h>

namespace cloud {
namespace {

constexpr size_t kMaxGroup = 512;
// How often the upkeep runs while commits come.
constexpr auto kUpkeepEvery = std::chrono::milliseconds(200);

}  // namespace

TreeStore::TreeStore(std::unique_ptr<StoreConnection> writer, Connect connect, Log log, Upkeep upkeep,
                     VersionChecks checks, LastCommit lastCommit)
    : writer_(std::move(writer)),
      connect_(std::move(connect)),
      log_(std::move(log)),
      upkeep_(std::move(upkeep)),
      checks_(checks),
      lastCommit_(std::move(lastCommit)) {
  if (lastCommit_) commitSeen_ = lastCommit_();
  if (upkeep_) {
    upkeepThread_ = std::thread([this] {
      pthread_setname_np(pthread_self(), "cloud-upkeep");
      UpkeepLoop();
    });
  }
}

// Runs the upkeep once after each stretch of commits, so that no commit waits for it.
void TreeStore::UpkeepLoop() {
  uint64_t keptUp = 0;
  std::unique_lock lock(queueMutex_);
  while (!stopping_) {
    upkeepWake_.wait_for(lock, kUpkeepEvery, [&] { return stopping_; });
    const uint64_t groups = committedGroups_;
    if (stopping_ || groups == keptUp) continue;
    lock.unlock();
    try {
      upkeep_();
      keptUp = groups;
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
    std::unique_lock lock(queueMutex_);
    stopping_ = true;
    // The callers already waiting are served; they hand the writer on until none is left.
    writerFree_.wait(lock, [&] { return !writerTaken_ && queue_.empty(); });
  }
  upkeepWake_.notify_all();
  if (upkeepThread_.joinable()) upkeepThread_.join();
}

bool TreeStore::Write(WriteJob job, Touched touched) {
  auto pending = std::make_shared<Pending>();
  pending->job = std::move(job);
  pending->touched = std::move(touched);
  std::unique_lock lock(queueMutex_);
  if (stopping_) return false;
  queue_.push_back(pending);
  if (writerTaken_) {
    pending->woken.wait(lock, [&] { return pending->done || pending->leads; });
    if (pending->done) return pending->committed;
  }
  writerTaken_ = true;
  LeadGroup(lock);
  return pending->committed;
}

bool TreeStore::WatchCommits(CommitWatcher watcher) {
  std::lock_guard lock(watcherMutex_);
  if (!lastCommit_) return false;
  watcher_ = std::move(watcher);
  return true;
}

void TreeStore::LeadGroup(std::unique_lock<std::mutex>& lock) {
  // Before the group rather than after the last: no answer waits for it, and the jobs that come
  // meanwhile join the group.
  lock.unlock();
  try {
    writer_->BetweenGroups();
  } catch (const StoreError& fault) {
    Fault(fault.what());
  }
  lock.lock();
  // The leader is at the front: it came to a free writer, or was handed it as the first waiting.
  std::vector<std::shared_ptr<Pending>> group;
  while (!queue_.empty() && group.size() < kMaxGroup) {
    group.push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
  lock.unlock();
  CommitGroup(group);
  lock.lock();
  ++committedGroups_;
  std::shared_ptr<Pending> next;
  if (!queue_.empty()) {
    next = queue_.front();
    next->leads = true;
  } else {
    writerTaken_ = false;
  }
  for (auto& pending : group) pending->done = true;
  const bool stopping = stopping_;
  lock.unlock();
  // The next leader first, so that its group begins while the others hear of theirs.
  if (next) next->woken.notify_one();
  for (auto& pending : group) pending->woken.notify_one();  // the leader's own finds none waiting
  if (stopping && !next) writerFree_.notify_all();
  lock.lock();
}

// The store could not finish the group's transaction: nothing of it stays, and no job counts.
void TreeStore::AbandonGroup(std::vector<std::shared_ptr<Pending>>& group) {
  try {
    writer_->Rollback();
  } catch (const StoreError& fault) {
    Fault(fault.what());
  }
  for (auto& each : group) each->committed = false;
  ++undoneGroups_;
}

void TreeStore::CommitGroup(std::vector<std::shared_ptr<Pending>>& group) {
  StoreConnection& db = *writer_;
  ++groupsBegun_;
  int64_t dataVersionAtBegin = -1;
  try {
    db.BeginWrite();
    // Holding the write lock: whatever others committed is in, and no one else commits now.
    if (lastCommit_) dataVersionAtBegin = db.DataVersion();
  } catch (const StoreError& fault) {
    Fault(fault.what());
    lastGroupAlone_ = false;
    return;  // every job of the group fails; nothing was written
  }
  for (auto& pending : group) {
    bool keep = false;
    try {
      db.Savepoint();
      keep = pending->job(db) == JobResult::KEEP;
      pending->committed = true;
      pending->kept = keep;
    } catch (const std::exception& fault) {
      pending->committed = false;  // StoreError, or anything else the job ran into
      Fault(fault.what());
    }
    try {
      if (!keep) db.RollbackToSavepoint();
      db.ReleaseSavepoint();
    } catch (const StoreError& fault) {
      Fault(fault.what());
      AbandonGroup(group);
      lastGroupAlone_ = false;
      return;
    }
  }
  try {
    db.Commit();
  } catch (const StoreError& fault) {
    Fault(fault.what());
    AbandonGroup(group);
    lastGroupAlone_ = false;
    return;
  }
  if (lastCommit_) TellCommitted(group, dataVersionAtBegin);
}

// The group's commit is the last one the store shows unless another connection's data version
// moved: read the fingerprint first, then ask whether anyone else committed around it.
void TreeStore::TellCommitted(const std::vector<std::shared_ptr<Pending>>& group, int64_t dataVersionAtBegin) {
  const uint64_t commit = lastCommit_();
  int64_t after = -1;
  try {
    after = writer_->DataVersion();
  } catch (const StoreError& fault) {
    Fault(fault.what());
  }
  const bool alone = after >= 0 && after == dataVersionAtBegin;
  const bool onlyOurs = alone && lastGroupAlone_ && dataVersionAtBegin == writerDataVersion_;
  lastGroupAlone_ = alone;
  writerDataVersion_ = after;
  const uint64_t version = SeeCommit(commit);
  std::lock_guard lock(watcherMutex_);
  if (!watcher_) return;
  Touched touched;
  for (const auto& pending : group) {
    if (pending->kept) touched.insert(touched.end(), pending->touched.begin(), pending->touched.end());
  }
  watcher_(version, onlyOurs, touched);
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
    reader->db->BeginRead();
    job(*reader->db);
    reader->db->Commit();
  } catch (const StoreError& fault) {
    Fault(fault.what());
    ok = false;
    try {
      reader->db->Rollback();
    } catch (const StoreError&) {
      return false;  // the connection is in doubt: let it go
    }
  }
  ReturnReader(std::move(*reader));
  return ok;
}

uint64_t TreeStore::Version() {
  if (lastCommit_) {
    // The version moves on before the new fingerprint shows, so whoever sees the fingerprint
    // sees the version that goes with it.
    return SeeCommit(lastCommit_());
  }
  if (checks_ == VersionChecks::EACH) return CheckVersion();
  std::unique_lock lock(checkMutex_);
  const uint64_t arrival = ++arrivals_;
  // A check that began after this caller came sees every commit acknowledged before: wait for
  // one that began since, or begin one.
  if (startedUpTo_ >= arrival) {
    checkDone_.wait(lock, [&] { return checkedUpTo_ >= arrival; });
    return checkedVersion_;
  }
  const uint64_t covers = arrivals_;
  startedUpTo_ = covers;
  lock.unlock();
  const uint64_t version = CheckVersion();
  lock.lock();
  if (covers > checkedUpTo_) {
    checkedUpTo_ = covers;
    checkedVersion_ = version;
  }
  lock.unlock();
  checkDone_.notify_all();
  return version;
}

uint64_t TreeStore::SeeCommit(uint64_t commit) {
  if (commit == commitSeen_.load(std::memory_order_acquire)) return version_.load();
  std::lock_guard lock(commitSeenMutex_);
  if (commit != commitSeen_.load()) {
    ++version_;
    commitSeen_.store(commit, std::memory_order_release);
  }
  return version_.load();
}

uint64_t TreeStore::CheckVersion() {
  std::string error;
  auto reader = TakeReader(&error);
  if (!reader) {
    Fault(error);
    return ++version_;  // unknown: nothing read before holds
  }
  // Each connection sees every commit of the others once; the first to see one moves the
  // version on, before its caller reads anything.
  try {
    const int64_t seen = reader->db->DataVersion();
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

std::optional<int64_t> TreeStore::NowMs() {
  std::optional<int64_t> now;
  if (!Read([&](StoreConnection& db) { now = db.NowMs(); })) return std::nullopt;
  return now;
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
  auto db = connect_(error);
  if (!db) return std::nullopt;
  return Reader{std::move(db)};
}

void TreeStore::ReturnReader(Reader reader) {
  std::lock_guard lock(readersMutex_);
  idleReaders_.push_back(std::move(reader));
}

}  // namespace cloud
