/*
 * Keeps a secret in a file that only its owner can read. KeepSecretFile tries to create the file
 * and writes the secret there; when the file already exists, it hands over to ReadSecret, so later
 * starts get the stored text and not the new one. MakeSecret supplies a candidate for the first
 * start.
 */
#include "cloud/secret_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cloud/crypto.h"

namespace cloud {
namespace {

constexpr size_t kSecretBytes = 32;

bool WriteAll(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the text, so the loop goes on from the bytes already accepted.
    written += static_cast<size_t>(n);
  }
  return ::fsync(fd) == 0;
}

}  // namespace

std::optional<std::string> ReadSecret(const std::filesystem::path& file, std::string* error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    *error = "cannot read " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat status {};
  // Mode 0644 & 077 leaves 044, so the file is narrowed; 0600 leaves 0. Both calls work on the
  // open descriptor, so the file checked is the file read.
  if (::fstat(fd, &status) == 0 && (status.st_mode & 077) != 0) ::fchmod(fd, 0600);
  std::string text(256, '\0');
  const ssize_t n = ::read(fd, text.data(), text.size());
  ::close(fd);
  if (n <= 0) {
    *error = file.string() + " is empty or unreadable";
    return std::nullopt;
  }
  text.resize(static_cast<size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (text.size() < kSecretBytes) {
    *error = file.string() + " holds too short a secret";
    return std::nullopt;
  }
  return text;
}

std::string MakeSecret() {
  const std::string bytes = RandomBytes(kSecretBytes);
  return bytes.empty() ? std::string() : HexOf(bytes);
}

std::optional<std::string> KeepSecretFile(const std::filesystem::path& file, const std::string& made,
                                          std::string* error) {
  // O_EXCL lets one creator win; for others the open fails with EEXIST and `made` is dropped.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return ReadSecret(file, error);
    *error = "cannot create " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // ReadSecret trims the newline again, so both paths return the same text. An empty `made` fails
  // the length test and the new file is removed.
  const bool written = made.size() >= kSecretBytes && WriteAll(fd, made + "\n");
  ::close(fd);
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    *error = "cannot write " + file.string();
    return std::nullopt;
  }
  return made;
}

}  // namespace cloud
