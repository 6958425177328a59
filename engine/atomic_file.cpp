/*
 * Fills a temporary and renames it into place, so readers find either the old content or the
 * complete new one. The sync must come before the rename, or a crash could leave the new name on
 * unwritten data.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::error_code* error) {
  const auto fail = [&](int number) {
    if (error) *error = std::error_code(number, std::generic_category());
    return false;
  };
  std::error_code ec;
  const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  std::filesystem::create_directories(folder, ec);
  // Kept in the same folder because rename cannot cross file systems.
  const std::filesystem::path temp = file.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail(errno);
  const char* data = content.data();
  std::size_t left = content.size();
  int failure = 0;
  while (left > 0) {
    // A write may take fewer bytes than asked, so the loop advances by what was written.
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && std::rename(temp.c_str(), file.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(temp.c_str());
    return fail(failure);
  }
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // By now the file is replaced, so trouble syncing the folder no longer affects the result.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace engine
