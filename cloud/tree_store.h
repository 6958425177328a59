#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cloud/sqlite_connection.h"

namespace cloud {

// The service's store file: one writer thread that commits queued work in groups (one durable
// commit for every job waiting), and a pool of reader connections that read the last commit
// while the writer works.
class TreeStore {
 public:
  enum class JobResult { KEEP, UNDO };
  // Runs on the writer thread inside the group's transaction; UNDO rolls back this job alone.
  // A StoreError thrown inside undoes the job and fails it.
  using WriteJob = std::function<JobResult(SqliteConnection&)>;
  using ReadJob = std::function<void(SqliteConnection&)>;

  // Opens (or creates) the file and its tables; nullptr with *error on failure.
  static std::unique_ptr<TreeStore> Open(const std::filesystem::path& file, std::string* error);
  ~TreeStore();
  TreeStore(const TreeStore&) = delete;
  TreeStore& operator=(const TreeStore&) = delete;

  // Waits for the job's group to commit. true: committed (an undone job committed nothing);
  // false: the store could not be written and nothing of the job stays.
  bool Write(WriteJob job);
  // Runs the job on a reader connection; false when the store failed.
  bool Read(const ReadJob& job);

  // How many groups were rolled back whole; the writer's memory of nodes is void after one.
  uint64_t undoneGroups() const { return undoneGroups_.load(); }

 private:
  struct Pending {
    WriteJob job;
    bool done = false;
    bool committed = false;
  };

  explicit TreeStore(std::filesystem::path file, std::unique_ptr<SqliteConnection> writer);
  void WriterLoop();
  void CommitGroup(std::vector<std::shared_ptr<Pending>>& group);
  void AbandonGroup(std::vector<std::shared_ptr<Pending>>& group);
  std::unique_ptr<SqliteConnection> TakeReader(std::string* error);
  void ReturnReader(std::unique_ptr<SqliteConnection> reader);

  std::filesystem::path file_;
  std::unique_ptr<SqliteConnection> writer_;
  std::mutex queueMutex_;
  std::condition_variable queueChanged_;
  std::condition_variable groupDone_;
  std::deque<std::shared_ptr<Pending>> queue_;
  bool stopping_ = false;
  std::atomic<uint64_t> undoneGroups_{0};
  std::thread writerThread_;

  std::mutex readersMutex_;
  std::vector<std::unique_ptr<SqliteConnection>> idleReaders_;
};

}  // namespace cloud
