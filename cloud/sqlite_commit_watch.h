#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace cloud {

// Tells when any connection of any process has committed to a SQLite file in WAL mode, without
// asking SQLite: it reads the header of the file's shared WAL index, which every commit
// rewrites, so that a reader need take no lock to learn whether what it keeps still holds.
class SqliteCommitWatch {
 public:
  // nullptr when the index cannot be read (the store then asks SQLite instead).
  static std::unique_ptr<SqliteCommitWatch> Open(const std::filesystem::path& file);
  ~SqliteCommitWatch();
  SqliteCommitWatch(const SqliteCommitWatch&) = delete;
  SqliteCommitWatch& operator=(const SqliteCommitWatch&) = delete;

  // A fingerprint of the last commit: it changes with every commit.
  uint64_t LastCommit() const;

 private:
  SqliteCommitWatch(const unsigned char* header, size_t mapped) : header_(header), mapped_(mapped) {}
  const unsigned char* header_;
  size_t mapped_;
};

}  // namespace cloud
