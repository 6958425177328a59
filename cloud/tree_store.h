#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cloud/sqlite_connection.h"

namespace cloud {

// The service's store file: one writer thread that commits queued work in groups (one durable
// commit for every job waiting), a pool of reader connections that read the last commit while
// the writer works, and a checkpointer that moves what was committed from the log into the file.
class TreeStore {
 public:
  enum class JobResult { KEEP, UNDO };
  // Runs on the writer thread inside the group's transaction; UNDO rolls back this job alone.
  // A StoreError thrown inside undoes the job and fails it.
  using WriteJob = std::function<JobResult(SqliteConnection&)>;
  using ReadJob = std::function<void(SqliteConnection&)>;
  using Log = std::function<void(std::string_view)>;

  // What opening does with a file that fails its integrity check.
  enum class IfDamaged {
    FAIL,        // report it: another process (the running service) may hold the file
    KEEP_ASIDE,  // rename it "<name>.damaged-<UTC date and time>", say so, start a fresh store
  };

  // Opens (or creates) the file and its tables after a quick integrity check; nullptr with
  // *error on failure. The log hears of a store kept aside and of every fault that fails a job.
  static std::unique_ptr<TreeStore> Open(const std::filesystem::path& file, IfDamaged ifDamaged, Log log,
                                         std::string* error);
  ~TreeStore();
  TreeStore(const TreeStore&) = delete;
  TreeStore& operator=(const TreeStore&) = delete;

  // Waits for the job's group to commit. true: committed (an undone job committed nothing);
  // false: the store could not be written and nothing of the job stays.
  bool Write(WriteJob job);
  // Runs the job on a reader connection; false when the store failed.
  bool Read(const ReadJob& job);

  // A number that moves on whenever a commit has reached the file since it last moved (this
  // service's or another process's): what was read at one version holds while it stays.
  uint64_t Version();

  // How many groups were rolled back whole; the writer's memory of nodes is void after one.
  uint64_t undoneGroups() const { return undoneGroups_.load(); }

 private:
  // A job waiting for its group; only its own writer is woken when the group is done.
  struct Pending {
    WriteJob job;
    bool committed = false;
    std::promise<bool> done;
  };

  TreeStore(std::filesystem::path file, std::unique_ptr<SqliteConnection> writer,
            std::unique_ptr<SqliteConnection> checkpointer, Log log);
  void Fault(std::string_view what) const;
  void WriterLoop();
  void CheckpointLoop(SqliteConnection& db);
  void CommitGroup(std::vector<std::shared_ptr<Pending>>& group);
  void AbandonGroup(std::vector<std::shared_ptr<Pending>>& group);
  struct Reader {
    std::unique_ptr<SqliteConnection> db;
    int64_t dataVersion = -1;  // the file's change counter as this connection last saw it
  };
  std::optional<Reader> TakeReader(std::string* error);
  void ReturnReader(Reader reader);

  std::filesystem::path file_;
  std::unique_ptr<SqliteConnection> writer_;
  Log log_;
  std::mutex queueMutex_;
  std::condition_variable queueChanged_;
  std::condition_variable checkpointWake_;  // only when stopping
  std::deque<std::shared_ptr<Pending>> queue_;
  bool stopping_ = false;
  std::atomic<uint64_t> undoneGroups_{0};
  uint64_t committedGroups_ = 0;  // groups the writer has finished, under queueMutex_
  std::thread writerThread_;
  std::thread checkpointerThread_;

  std::mutex readersMutex_;
  std::vector<Reader> idleReaders_;
  std::atomic<uint64_t> version_{1};
};

}  // namespace cloud
