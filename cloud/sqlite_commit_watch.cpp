#include "cloud/sqlite_commit_watch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace cloud {
namespace {

// The WAL index begins with its header (48 bytes: the log's frame count, salts and checksums),
// which a commit rewrites before it returns.
constexpr size_t kHeaderBytes = 48;
constexpr size_t kMapped = 4096;

}  // namespace

std::unique_ptr<SqliteCommitWatch> SqliteCommitWatch::Open(const std::filesystem::path& file) {
  const std::string index = file.string() + "-shm";
  const int fd = ::open(index.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  void* mapped = ::mmap(nullptr, kMapped, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) return nullptr;
  return std::unique_ptr<SqliteCommitWatch>(new SqliteCommitWatch(static_cast<const unsigned char*>(mapped), kMapped));
}

SqliteCommitWatch::~SqliteCommitWatch() { ::munmap(const_cast<unsigned char*>(header_), mapped_); }

uint64_t SqliteCommitWatch::LastCommit() const {
  unsigned char header[kHeaderBytes];
  std::atomic_thread_fence(std::memory_order_acquire);
  std::memcpy(header, header_, kHeaderBytes);
  // FNV-1a: a header caught half rewritten only reads as one more commit.
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char byte : header) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

}  // namespace cloud
