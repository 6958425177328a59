/*
 * Appends stamped lines to a file and rotates it by size. Open reads the size already on disk and
 * Append counts on from there, which saves a query per line. Nothing here locks, so callers must
 * take turns.
 */
#include "engine/log_file.h"

#include <ctime>
#include <string>
#include <system_error>

namespace engine {

LogFile::LogFile(std::filesystem::path path, std::uintmax_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
  Open();
}

void LogFile::Open() {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  size_ = ec ? 0 : size;
  out_.close();
  out_.clear();
  out_.open(path_, std::ios::app | std::ios::binary);
}

void LogFile::Append(LogLevel level, std::string_view message) {
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::string line = std::string(stamp) + " [" + LogLevelName(level) + "] ";
  // Leaves room for the prefix and the newline: a limit of 100 and a 30-byte prefix keep 69 bytes
  // of the message.
  line.append(message.substr(0, maxBytes_ > line.size() + 1 ? maxBytes_ - line.size() - 1 : 0));
  line += '\n';
  if (size_ > 0 && size_ + line.size() > maxBytes_) {
    out_.close();
    std::error_code ec;
    std::filesystem::rename(path_, std::filesystem::path(path_) += ".old", ec);
    // If the file cannot be moved it is deleted, so that the limit still holds.
    if (ec) std::filesystem::remove(path_, ec);
    Open();
  }
  if (!out_) return;
  out_.write(line.data(), static_cast<std::streamsize>(line.size()));
  out_.flush();
  size_ += line.size();
}

}  // namespace engine
