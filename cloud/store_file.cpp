/*
 * Keeps an SQLite store's files on disk in order: one call creates the store file if missing and
 * narrows file modes, the other renames the store out of the way. Both walk one list of suffixes
 * to reach the journal files beside it.
 */
#include "cloud/store_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace cloud {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  return stamp;
}

void NarrowToOwner(const std::string& file) {
  struct stat status {};
  // A mode of 0644 has bits in 077 and becomes 0600; a missing companion fails lstat and is passed
  // over.
  if (::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 077) != 0) {
    ::chmod(file.c_str(), status.st_mode & 0700);
  }
}

}  // namespace

bool KeepStoreFilesPrivate(const std::filesystem::path& file, std::string* error) {
  // SQLite gives its journal files the mode of the store file, so a new store starts as 0600.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    *error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  NarrowToOwner(file.string());
  for (const char* suffix : kCompanions) NarrowToOwner(file.string() + suffix);
  return true;
}

std::optional<std::filesystem::path> MoveStoreAside(const std::filesystem::path& file, std::string* error) {
  namespace fs = std::filesystem;
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  std::string target = base;
  std::error_code fault;
  // The stamp counts whole seconds, so a second move within one gets "-2". A leftover "-wal" also
  // takes the name, since rename would replace it.
  for (int n = 2; fs::exists(target, fault) || fs::exists(target + "-wal", fault); ++n) {
    target = base + "-" + std::to_string(n);
  }
  // The store file goes first: if this fails, its journal files still stand beside it.
  fs::rename(file, target, fault);
  if (fault) {
    *error = "cannot move " + file.string() + " aside: " + fault.message();
    return std::nullopt;
  }
  for (const char* suffix : kCompanions) {
    const fs::path companion = file.string() + suffix;
    if (fs::exists(companion, fault)) fs::rename(companion, target + suffix, fault);
  }
  return fs::path(target);
}

}  // namespace cloud
