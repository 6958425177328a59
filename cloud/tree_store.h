#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cloud/store_connection.h"

namespace cloud {

// The service's store, embedded or a database server: one writer connection that commits queued
// work in groups (one durable commit for every job waiting), a pool of reader connections that
// read the last commit while the writer works, and, where the store needs it, upkeep in the
// background after commits. The writer is no thread of its own: the first caller to find it free
// commits the group of every job waiting, itself among them, and hands the writer on to the
// first caller that came meanwhile. A lone write waits for no other thread to wake.
class TreeStore {
 public:
  enum class JobResult { KEEP, UNDO };
  // Runs on the writer inside the group's transaction; UNDO rolls back this job alone.
  // A StoreError thrown inside undoes the job and fails it.
  using WriteJob = std::function<JobResult(StoreConnection&)>;
  using ReadJob = std::function<void(StoreConnection&)>;
  using Log = std::function<void(std::string_view)>;
  // A new connection to the same store; nullptr with *error.
  using Connect = std::function<std::unique_ptr<StoreConnection>(std::string* error)>;
  // Work that follows commits in the background (the embedded store's checkpoint).
  using Upkeep = std::function<void()>;
  // How Version asks the store: each caller itself (a question as cheap as a lock), or one
  // question for every caller that came before it began (one that costs a round trip).
  enum class VersionChecks { EACH, SHARED };
  // A fingerprint of the store's last commit by anyone, read without a connection (the embedded
  // store's WAL index); with one, Version asks no connection at all.
  using LastCommit = std::function<uint64_t()>;
  // The node paths a job may change when it is kept ("" for the root: everything).
  using Touched = std::vector<std::string>;
  // Hears on the writer of each group this service committed, with the version the store
  // had right after it: onlyOurs when nothing but this service's own groups committed since the
  // version it heard last, so that only what they touched changed since; touched holds the paths
  // the kept jobs named.
  using CommitWatcher = std::function<void(uint64_t version, bool onlyOurs, const Touched& touched)>;

  // The log hears of every fault that fails a job.
  TreeStore(std::unique_ptr<StoreConnection> writer, Connect connect, Log log, Upkeep upkeep = {},
            VersionChecks checks = VersionChecks::EACH, LastCommit lastCommit = {});
  ~TreeStore();
  TreeStore(const TreeStore&) = delete;
  TreeStore& operator=(const TreeStore&) = delete;

  // Waits for the job's group to commit. true: committed (an undone job committed nothing);
  // false: the store could not be written and nothing of the job stays.
  // touched names what the job may change of the tree; by default nothing of it (accounts).
  bool Write(WriteJob job, Touched touched = {});
  // Only with a LastCommit (without one a commit cannot be told from another's): false without
  // one. An empty watcher stops the watch, and no call is under way once this returns.
  bool WatchCommits(CommitWatcher watcher);
  // Runs the job on a reader connection; false when the store failed.
  bool Read(const ReadJob& job);

  // A number that moves on whenever a commit has reached the store since it last moved (this
  // service's or another's): what was read at one version holds while it stays.
  uint64_t Version();
  // The store's clock (milliseconds since 1970-01-01 UTC); nullopt when the store failed.
  std::optional<int64_t> NowMs();

  // How many groups were rolled back whole; the writer's memory of nodes is void after one.
  uint64_t undoneGroups() const { return undoneGroups_.load(); }
  // For jobs, on the writer: the number of the group under way. Within a group the
  // writer holds the store, and no one else commits.
  uint64_t groupUnderWay() const { return groupsBegun_; }

 private:
  // A job waiting for its group; only its own caller is woken when the group is done, or when
  // the writer is handed to it.
  struct Pending {
    WriteJob job;
    Touched touched;
    bool committed = false;
    bool kept = false;
    bool done = false;   // under queueMutex_
    bool leads = false;  // under queueMutex_: the writer is this caller's to run
    std::condition_variable woken;
  };

  void Fault(std::string_view what) const;
  // With the writer, queueMutex_ held: commits the waiting jobs, this caller's among them, and
  // hands the writer on.
  void LeadGroup(std::unique_lock<std::mutex>& lock);
  void UpkeepLoop();
  void CommitGroup(std::vector<std::shared_ptr<Pending>>& group);
  void AbandonGroup(std::vector<std::shared_ptr<Pending>>& group);
  uint64_t SeeCommit(uint64_t commit);
  void TellCommitted(const std::vector<std::shared_ptr<Pending>>& group, int64_t dataVersionAtBegin);
  struct Reader {
    std::unique_ptr<StoreConnection> db;
    int64_t dataVersion = -1;  // the store's change counter as this connection last saw it
  };
  uint64_t CheckVersion();
  std::optional<Reader> TakeReader(std::string* error);
  void ReturnReader(Reader reader);

  std::unique_ptr<StoreConnection> writer_;
  Connect connect_;
  Log log_;
  Upkeep upkeep_;
  std::mutex queueMutex_;
  std::condition_variable upkeepWake_;  // only when stopping
  std::condition_variable writerFree_;  // only when stopping
  std::deque<std::shared_ptr<Pending>> queue_;
  bool stopping_ = false;
  bool writerTaken_ = false;  // under queueMutex_: a caller is committing a group
  std::atomic<uint64_t> undoneGroups_{0};
  uint64_t committedGroups_ = 0;  // groups the writer has finished, under queueMutex_
  uint64_t groupsBegun_ = 0;      // the writer's alone
  std::thread upkeepThread_;

  std::mutex readersMutex_;
  std::vector<Reader> idleReaders_;
  std::atomic<uint64_t> version_{1};

  // Shared version checks: callers are numbered as they come; a check answers every caller
  // numbered up to the last one there when it began.
  VersionChecks checks_;
  std::mutex checkMutex_;
  std::condition_variable checkDone_;
  uint64_t arrivals_ = 0;
  uint64_t startedUpTo_ = 0;    // the callers the last check begun answers
  uint64_t checkedUpTo_ = 0;    // the callers the checks done answer
  uint64_t checkedVersion_ = 0;  // the answer of the done check that answers the most
  LastCommit lastCommit_;
  std::mutex commitSeenMutex_;
  std::atomic<uint64_t> commitSeen_{0};  // the last commit's fingerprint as of version_
  // The writer's alone: what it knew of the store after its last group.
  std::mutex watcherMutex_;
  CommitWatcher watcher_;
  int64_t writerDataVersion_ = -1;  // the writer's view of others' commits
  bool lastGroupAlone_ = false;  // no one else committed while the last group was told
};

}  // namespace cloud
